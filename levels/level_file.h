#pragma once
// Levels as text: one header record (TYPE=KROMBIT LEVEL;VERSION=3;, or for
// the editor's clipboard TYPE=CUT FILE;GAMESTART=n;BACKSTART=n;) and one
// record per placed object, each record one line of KEY=VALUE; entries
// ended by a bare line feed. Loading adds the objects to the world; saving
// writes every placed object in the order the objects were loaded or made,
// so that a level opened and saved again is the same file.
//
// A level is loaded in two steps. Reading takes the whole file into its
// records and checks every record against the definitions and the object
// type table, touching nothing of the world; placing then makes the
// objects, which can no longer fail. A file that cannot be read therefore
// leaves the world, and the level being edited, as it was.

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/list.h"
#include "defs/level_record.h"
#include "services/status.h"

class cProperties;
struct cObjectTypeRow;

inline constexpr int kLevelVersion = 3;

struct cLevelFile {
    // Set only while one placing or save runs.
    int paste = 0;
    int cut = 0;
    int gameStart = 0;  // the scroll positions a clip was copied at
    int backStart = 0;
};
extern cLevelFile gLevelFile;
void ResetLevelFile();

class cGameObject;
// Every object a level file holds, in the order its records stand: the
// order in which the objects were loaded or made.
std::vector<cGameObject*> PlacedObjectsInLevelOrder();

// A level file read whole and checked, its objects not made yet.
class cLevelRecords {
public:
    cLevelRecords() = default;
    ~cLevelRecords();
    cLevelRecords(const cLevelRecords&) = delete;
    cLevelRecords& operator=(const cLevelRecords&) = delete;

    // Reads an open file from its current position; paste is 1 for the
    // clipboard, name is what a parse error reports. The failures, for the
    // first record in the file that has one: those of ParseStream; "Invalid
    // line %d: %s = %s" for an X, Y, WAYPOINT, SPEED or ARMOR (or a clip's
    // GAMESTART or BACKSTART) beyond a million either way, then for a
    // WAYPOINT that is not "x,y"; "Unable to find object \"%s\"/\"%s\"" for
    // a TYPE and NAME without a definition; "Unable to find object type
    // \"%s\"" for a definition whose TYPE has no row in the object type
    // table. After a failure nothing is held.
    cStatus Read(std::FILE* file, const char* name, int paste);
    // The same for a file by its path: "Unable to load level %s", followed
    // by why, when it cannot be opened (OpenLevelFile).
    cStatus ReadFile(const char* path, int paste);
    // The same for a level's text in memory.
    cStatus ReadText(const std::string& text, const char* name, int paste);
    // Adds the objects read last to the world (a newer version is announced
    // in a window), rebuilds the editor's handles and puts the objects near
    // the view into their active lists. Then nothing is held.
    void Place();

private:
    struct cRecord {
        cList* entries = nullptr;           // the head of the record's own list
        cProperties* definition = nullptr;  // none for a header
        const cObjectTypeRow* row = nullptr;
    };
    // Moves the entries of a whole file (the head variable of their list)
    // into records and checks them.
    cStatus Take(cList*& entries, int paste);
    cStatus Check(cRecord& record) const;
    void Clear();

    // Each node knows the address of its list's head, so the records stay
    // where they were made.
    std::deque<cRecord> records_;
    int paste_ = 0;
};

// Read and Place in one: the world changes only when the whole file is good.
cStatus LoadLevel(std::FILE* file, const char* name, int paste);
cStatus LoadLevelFile(const char* path, int paste);
// Writes the world (cut: only the selected objects) to an open file.
// False when a write failed.
bool SaveLevel(std::FILE* file, int cut);
struct cCloseLevelFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using cLevelFileHandle = std::unique_ptr<std::FILE, cCloseLevelFile>;
// A level file opened for reading, or none with why in the system's words.
// Only a regular file is opened, and the open never waits: a FIFO or a
// device named as a level is refused at once.
cLevelFileHandle OpenLevelFile(const char* path, std::string& why);
// The bytes of a level file, opened as OpenLevelFile does; the failure
// "Unable to load level %s", followed by why, when it cannot be read.
cResult<std::string> ReadLevelFileText(const char* path);
// Whether the text begins as a level does, with its header record
// (TYPE=KROMBIT LEVEL;): the check for a level that came from elsewhere.
bool IsLevelText(std::string_view text);
// Writes a temporary file beside path and renames it over path only once
// it is complete, so a failed save leaves the previous file as it was.
// The failure "Unable to save level %s", followed by why.
cStatus SaveLevelFile(const char* path, int cut);
// The same save, for the editor: a failure is the warning "Unable to save
// level %s", followed by why, and the answer false, so that the level being
// edited stays with the level maker instead of going with the program.
bool SaveLevelFileOrWarn(const char* path, int cut);

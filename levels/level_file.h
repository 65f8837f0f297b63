#pragma once
// Levels as text: one header record (TYPE=KROMBIT LEVEL;VERSION=3;, or for
// the editor's clipboard TYPE=CUT FILE;GAMESTART=n;BACKSTART=n;) and one
// record per placed object, each record one line of KEY=VALUE; entries
// ended by a bare line feed. Loading adds the objects to the world; saving
// writes every placed object in the order the objects were loaded or made,
// so that a level opened and saved again is the same file.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/list.h"
#include "defs/level_record.h"

inline constexpr int kLevelVersion = 3;

struct cLevelFile {
    // Set only while one load or save runs.
    int paste = 0;
    int cut = 0;
    int gameStart = 0;  // the scroll positions a clip was copied at
    int backStart = 0;
    // The entries of the file being read and of its open record; kept
    // here so that a load ended by a fatal error leaves nothing behind.
    cList* entries = nullptr;
    cList* record = nullptr;
};
extern cLevelFile gLevelFile;
// Also frees the entries of a load that did not finish.
void ResetLevelFile();

class cGameObject;
// Every object a level file holds, in the order its records stand: the
// order in which the objects were loaded or made.
std::vector<cGameObject*> PlacedObjectsInLevelOrder();

// Reads an open file from its current position into the world; paste is 1
// for the clipboard. name is what a parse error reports. An X, Y, WAYPOINT,
// SPEED or ARMOR beyond a million either way is the fatal error
// "Invalid line %d: %s = %s".
void LoadLevel(std::FILE* file, const char* name, int paste);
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
// Fatal error "Unable to load level %s", followed by why, when the file
// cannot be opened.
void LoadLevelFile(const char* path, int paste);
// A level's text already in memory, loaded as a file of that name would be.
void LoadLevelText(std::string_view text, const char* name);
// The bytes of a level file, opened as OpenLevelFile does; "Unable to load
// level %s", followed by why, when it cannot be read.
std::string ReadLevelFileText(const char* path);
// Whether the text begins as a level does, with its header record
// (TYPE=KROMBIT LEVEL;): the check for a level that came from elsewhere.
bool IsLevelText(std::string_view text);
// Writes a temporary file beside path and renames it over path only once
// it is complete, so a failed save leaves the previous file as it was.
// Fatal error "Unable to save level %s", followed by why, on any failure.
void SaveLevelFile(const char* path, int cut);
// The same save, for the editor: a failure is the warning "Unable to save
// level %s", followed by why, and the answer false, so that the level being
// edited stays with the level maker instead of going with the program.
bool SaveLevelFileOrWarn(const char* path, int cut);

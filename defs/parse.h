#pragma once
// The KEY=VALUE; text format of definition and level files, read into a list
// of entries, and the typed readers every other part takes values out with.

#include <cstdio>
#include <string>

#include "core/fixed.h"
#include "core/list.h"

class cParse : public cList {
public:
    cParse(std::string key, std::string value, int line);
    // Copies an entry (key, value and line) for another list.
    cParse(const cParse& other);

    const std::string& Key() const { return key_; }
    const std::string& Value() const { return value_; }
    int Line() const { return line_; }

    bool IsKey(const char* name) const;  // case-insensitive
    bool IsTrue() const;                 // "TRUE" or "YES"
    // Ends the program: "Invalid line %d: %s = %s".
    [[noreturn]] void InvalidLine() const;

private:
    std::string key_;
    std::string value_;
    int line_;
};

// Reads a whole file into a fresh list (head variable `list`, emptied
// first). Fatal errors: "Unable to open %s", "Parse error in file: %s, line %d.".
void ParseFile(const char* path, cList*& list);
// The same for a file opened by the caller; `name` is the file name the
// parse error reports (its last path component is used).
void ParseStream(std::FILE* file, const char* name, cList*& list);
// The scanner itself, over bytes already in memory.
void ParseBuffer(const char* data, size_t length, const char* name, cList*& list);

// Each reader walks from `from` to the end of its list and takes the first
// entry with the key; with none it returns the default.
const char* FindString(cList* from, const char* key, const char* fallback);
int FindInt(cList* from, const char* key, int fallback);
cFixed FindFixed(cList* from, const char* key, cFixed fallback);
int FindBool(cList* from, const char* key, int fallback);
// Every entry with the key, as "x,y" points appended to `out`.
void FindSpots(cList* from, const char* key, cList*& out);

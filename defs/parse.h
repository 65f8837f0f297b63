#pragma once
// The KEY=VALUE; text format of definition and level files, read into a list
// of entries, and the typed readers every other part takes values out with.
//
// The format: entries KEY=VALUE; in free layout. Between entries and inside
// a key, blanks, tabs, carriage returns, line feeds and comments ('#' up to
// and including the line feed) are skipped; after '=' they are skipped up to
// the first character of the value, which then runs up to the ';' with
// everything in it (blanks and '#' included). Keys and values are upper-cased
// (ASCII letters only) as they are read. A key or a value holds at most
// 127 characters; a longer one, a line feed inside a value, or the end of the
// text inside an entry is a parse error. Reading stops quietly at the end of
// the text or at an empty key ('=' before any key character).

#include <cstddef>
#include <cstdio>
#include <string>

#include "core/fixed.h"
#include "core/list.h"
#include "services/status.h"

class cParse : public cList {
public:
    cParse(std::string key, std::string value, int line);
    // Copies an entry (key, value and line) for another list; the copy is
    // not in any list yet.
    cParse(const cParse& other);
    cParse& operator=(const cParse&) = delete;

    const std::string& Key() const { return key_; }
    const std::string& Value() const { return value_; }
    int Line() const { return line_; }

    bool IsKey(const char* name) const;  // case-insensitive
    bool IsTrue() const;                 // "TRUE" or "YES", case-insensitive
    // What a reader that finds the value malformed reports: the failure
    // "Invalid line %d: %s = %s".
    cStatus InvalidLine() const;

private:
    std::string key_;
    std::string value_;
    int line_;
};

// The longest key or value, in characters.
inline constexpr size_t kParseTextLimit = 127;

// Reads a whole file into a fresh list (head variable `list`; entries it
// held before are deleted). The failures: "Unable to open %s" (also when
// the file cannot be read), "Parse error in file: %s, line %d." with the
// line of the last character of the entry that broke off (blanks, line
// ends and comments after it do not count). After a failure the list is
// empty.
cStatus ParseFile(const char* path, cList*& list);
// The same for a file opened by the caller, read from its current position
// to its end; `name` is the file name the parse error reports (its last
// path component is used).
cStatus ParseStream(std::FILE* file, const char* name, cList*& list);
// The scanner itself, over bytes already in memory. Any bytes are allowed,
// zero bytes included; nothing outside [data, data + length) is read.
cStatus ParseBuffer(const char* data, size_t length, const char* name, cList*& list);

// Each reader walks from `from` to the end of its list and takes the first
// entry with the key; with none it returns the default.
//
// The value text of the entry, valid while the entry lives.
const char* FindString(cList* from, const char* key, const char* fallback);
// As atoi: leading blanks, a sign, decimal digits; 0 without digits. Numbers
// beyond the 32-bit range saturate.
int FindInt(cList* from, const char* key, int fallback);
// As atof (independent of the process locale), times 256, halves away from
// zero, saturating. The default is already in fixed point.
cFixed FindFixed(cList* from, const char* key, cFixed fallback);
// IsTrue of the entry: 0 or 1.
int FindBool(cList* from, const char* key, int fallback);
// Whether every entry with the key reads as "x,y" (a value that starts with
// two such numbers): the InvalidLine failure of the first one that does not.
cStatus CheckSpots(cList* from, const char* key);
// Every entry with the key, in list order, read as "x,y" and appended to
// `out` as a cSpot with an empty name. A value that does not read so gives
// no spot: a reader of outside text runs CheckSpots first.
void FindSpots(cList* from, const char* key, cList*& out);

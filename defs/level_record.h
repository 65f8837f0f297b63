#pragma once
// One object's record in a level file. Every game object reads its own
// entries while a level is loaded and writes them while one is saved; the
// level file around them (levels/) decides which objects and in what order.
// A record is KEY=VALUE; entries ended by a bare line feed.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/fixed.h"

class cSpot;

struct cLevelRecord {
    std::FILE* file = nullptr;  // the file being written; none: writes go nowhere
    bool writeFailed = false;   // a write since the file was set did not complete
    // The y shift of the record being read: 0 unless pasting into a view
    // that has scrolled since the clip was copied.
    int pasteOffset = 0;
    // The place the next object made takes in the level file: objects keep
    // the order in which they were loaded or made, new ones at the end.
    uint64_t nextPlace = 0;
};
extern cLevelRecord gLevelRecord;
void ResetLevelRecord();

// One entry KEY=VALUE; each (no line feed).
void WriteText(const char* key, const char* text);
void WriteInt(const char* key, int n);
// value / 256 with "%g".
void WriteFixed(const char* key, cFixed value);
// "x,y".
void WritePoint(const char* key, const cSpot& point);
// The line feed that ends a record.
void EndRecord();

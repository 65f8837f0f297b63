#pragma once
// The rectangles the random level generator has filled so far: one list per
// layer (the play field and the background), newest first. Objects that
// must not overlap look here before they are placed, and the platform rows
// look here for something to jump from.

#include <algorithm>
#include <array>
#include <vector>

#include "core/shapes.h"

class cProperties;

// One placed object's bounding box in world pixels of its layer (y upward,
// so top >= bottom) and the definition that was placed there.
class cOccupied : public cBox {
public:
    // Put at the front of the list whose head is given.
    cOccupied(cList** head, int left, int top, int right, int bottom, const cProperties* definition);

    const cProperties* definition;  // not owned
};

// The rectangles of one layer by bands of rows, so that a question about a
// few rows looks at the rectangles there and not at the whole layer. A
// rectangle stands in every band its rows touch; rows beyond the bands
// count to the first or the last one.
class cOccupiedRows {
public:
    void Add(const cOccupied& rectangle);
    void Clear();
    // The rectangles are copies kept in the bands themselves, so that a
    // look at a band reads one stretch of memory.
    struct cRectangle {
        int left, top, right, bottom;
    };
    // Calls visit for each rectangle (some more than once) that may have a
    // row between the two rows given; true as soon as one call returns true.
    template <typename Visit>
    bool Any(int bottom, int top, Visit visit) const {
        for (int band = BandOf(std::min(bottom, top)), last = BandOf(std::max(bottom, top)); band <= last; ++band)
            for (const cRectangle& rectangle : bands_[static_cast<size_t>(band)])
                if (visit(rectangle)) return true;
        return false;
    }

private:
    static constexpr int kBandShift = 6;  // 64 rows a band
    static constexpr int kBands = 512;    // 32768 rows: more than a layer has
    static int BandOf(int y) { return y < 0 ? 0 : y >= kBands << kBandShift ? kBands - 1 : y >> kBandShift; }
    std::array<std::vector<cRectangle>, kBands> bands_;
};

struct cOccupiedLists {
    cList* playField = nullptr;
    cList* background = nullptr;
    cOccupiedRows playFieldRows;
    cOccupiedRows backgroundRows;
};
extern cOccupiedLists gOccupied;
// Empties both lists.
void ResetOccupied();

// The list of the layer a definition's objects live on: the background
// when its type's surface is the background one, else the play field.
cList*& OccupiedListOf(const cProperties& definition);
const cOccupiedRows& OccupiedRowsOf(const cProperties& definition);
// A new rectangle at the front of the definition's layer, in its rows too.
void Occupy(const cProperties& definition, int left, int top, int right, int bottom);

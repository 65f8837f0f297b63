#pragma once
// The rectangles the random level generator has filled so far: one list per
// layer (the play field and the background), newest first. Objects that
// must not overlap look here before they are placed, and the platform rows
// look here for something to jump from.

#include <algorithm>
#include <array>
#include <vector>

#include "core/shapes.h"
#include "levels/occupied_cells.h"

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
// count to the first or the last one. The cells of the layer answer most
// questions of overlap before the bands are looked at.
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
    // Whether a rectangle overlaps one of the layer's: they share more
    // than an edge (rectangles that only touch do not overlap). Most
    // answers come from the cells; the rest from the rectangles of the
    // rows.
    bool Overlaps(int left, int top, int right, int bottom) const {
        return Settle(cells_.Ask(left, top, right, bottom), left, top, right, bottom);
    }

    // Overlaps for many rectangles of one width and height, all of them
    // within the bounds given: for a loop of tries, which asks the cells
    // as cheaply as they can be asked.
    class cLook {
    public:
        cLook(const cOccupiedRows& rows, int width, int height, int left, int top, int right, int bottom)
            : rows_(rows),
              cells_(rows.cells_, width, height),
              answers_(width > 0 && height > 0 && rows.cells_.Answers(left, top, right, bottom)),
              width_(width),
              height_(height) {}

        // The rectangle of this size with its left and bottom edges here.
        bool Overlaps(int left, int bottom) const {
            return rows_.Settle(answers_ ? cells_.Ask(left, bottom) : cOccupiedCells::eAnswer::Unsure, left,
                                bottom + height_, left + width_, bottom);
        }

    private:
        const cOccupiedRows& rows_;
        cOccupiedCells::cSized cells_;
        bool answers_;
        int width_, height_;
    };

private:
    // The cells' answer, or where they are unsure the rectangles'.
    bool Settle(cOccupiedCells::eAnswer answer, int left, int top, int right, int bottom) const {
        if (answer == cOccupiedCells::eAnswer::Unsure) return OverlapsARectangle(left, top, right, bottom);
        return answer == cOccupiedCells::eAnswer::Overlaps;
    }
    bool OverlapsARectangle(int left, int top, int right, int bottom) const;

    static constexpr int kBandShift = 6;  // 64 rows a band
    static constexpr int kBands = 512;    // 32768 rows: more than a layer has
    static int BandOf(int y) { return y < 0 ? 0 : y >= kBands << kBandShift ? kBands - 1 : y >> kBandShift; }
    std::array<std::vector<cRectangle>, kBands> bands_;
    cOccupiedCells cells_;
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

/*
 * Keeps each filled rectangle twice: as a heap node in its layer's list, and as a copy of its
 * edges in that layer's rows and cells, which answer overlap questions. Occupy writes both,
 * choosing the layer by the surface of the definition's type. ResetOccupied has to empty both
 * together, or lookups would still find rectangles the list no longer holds.
 */
#include "levels/occupied.h"

#include <algorithm>

#include "defs/properties.h"
#include "display/surfaces.h"
#include "world/type_table.h"

cOccupiedLists gOccupied;

cOccupied::cOccupied(cList** head, int l, int t, int r, int b, const cProperties* placed) : definition(placed) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    InsertFirst(head);
}

void cOccupiedRows::Add(const cOccupied& rectangle) {
    const int low = std::min(rectangle.bottom, rectangle.top), high = std::max(rectangle.bottom, rectangle.top);
    // Rows 60 to 130 go into bands 0, 1 and 2, so Any may visit one rectangle several times.
    for (int band = BandOf(low), last = BandOf(high); band <= last; ++band)
        bands_[static_cast<size_t>(band)].push_back({rectangle.left, rectangle.top, rectangle.right, rectangle.bottom});
    cells_.Add(rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);
}

bool cOccupiedRows::OverlapsARectangle(int left, int top, int right, int bottom) const {
    return Any(bottom, top, [&](const cRectangle& b) {
        // Any narrows by band only, so the rows are compared again here; strict comparisons let
        // edges touch.
        return left < b.right && b.left < right && bottom < b.top && b.bottom < top;
    });
}

void cOccupiedRows::Clear() {
    for (auto& band : bands_) band.clear();
    cells_.Clear();
}

void ResetOccupied() {
    cList::DeleteAll(gOccupied.playField);
    cList::DeleteAll(gOccupied.background);
    gOccupied.playFieldRows.Clear();
    gOccupied.backgroundRows.Clear();
}

namespace {

bool OnTheBackground(const cProperties& definition) {
    const cObjectTypeRow* row = definition.typeRow;
    return row && row->surface == &gSurfaces.background;
}

cOccupiedRows& RowsOf(const cProperties& definition) {
    return OnTheBackground(definition) ? gOccupied.backgroundRows : gOccupied.playFieldRows;
}

}  // namespace

cList*& OccupiedListOf(const cProperties& definition) {
    return OnTheBackground(definition) ? gOccupied.background : gOccupied.playField;
}

const cOccupiedRows& OccupiedRowsOf(const cProperties& definition) { return RowsOf(definition); }

void Occupy(const cProperties& definition, int left, int top, int right, int bottom) {
    // The constructor links the new node into the list, which keeps it; Add copies only the edges.
    RowsOf(definition).Add(*new cOccupied(&OccupiedListOf(definition), left, top, right, bottom, &definition));
}

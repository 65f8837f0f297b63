#include "levels/occupied.h"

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

void ResetOccupied() {
    cList::DeleteAll(gOccupied.playField);
    cList::DeleteAll(gOccupied.background);
    gOccupied = cOccupiedLists{};
}

cList*& OccupiedListOf(const cProperties& definition) {
    const cObjectTypeRow* row = definition.typeRow;
    return row && row->surface == &gSurfaces.background ? gOccupied.background : gOccupied.playField;
}

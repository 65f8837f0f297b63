#pragma once
// The rectangles the random level generator has filled so far: one list per
// layer (the play field and the background), newest first. Objects that
// must not overlap look here before they are placed, and the platform rows
// look here for something to jump from.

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

struct cOccupiedLists {
    cList* playField = nullptr;
    cList* background = nullptr;
};
extern cOccupiedLists gOccupied;
// Empties both lists.
void ResetOccupied();

// The list of the layer a definition's objects live on: the background
// when its type's surface is the background one, else the play field.
cList*& OccupiedListOf(const cProperties& definition);

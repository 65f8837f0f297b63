/*
 * Registers a climbable object in the stairs list and loops all its frames; it adds no update of
 * its own.
 */
#include "world/stairs.h"

#include "services/play_state.h"

cStairs::cStairs(int sx, int sy, cProperties* definition) : cGameObject(definition) {
    InsertLast(&gLists.stairs);
    cList::DeleteAll(frameQueue);
    PlayNamedSequence(nullptr, 1);
    SetPosition(sx, sy);
}

cStairs::~cStairs() = default;

cGameObject* CreateStairs(int x, int y, cProperties* definition) { return new cStairs(x, y, definition); }

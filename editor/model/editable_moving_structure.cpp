/*
 * Extends a moving structure's route from context menus. The three route functions work alike:
 * they compute a position from the neighbours, append a new waypoint, shift it to its place in the
 * list and give it a handle. The structure's own menu reaches AddWaypoint, while the waypoint
 * handles call the two insert functions.
 */
#include "editor/model/editable_moving_structure.h"

#include "core/shapes.h"
#include "editor/model/context_menu.h"
#include "editor/model/dialog_hooks.h"
#include "editor/model/editable_waypoint.h"
#include "world/moving_structure.h"

namespace {

// Appended first, as every waypoint of a level is; the caller moves it to
// its place.
cSpot* NewWaypoint(cMovingStructure& structure, int x, int y) { return new cSpot(&structure.waypoints, x, y); }

// Without a main handle the waypoint is still made but gets no handle here; CreateHandle makes one
// per waypoint when the structure gets its main handle.
void GiveHandle(cMovingStructure& structure, cSpot* spot) {
    if (cEditable* main = structure.editorHandle)
        new cEditableMovingStructureWaypoint(&main->children, &structure, spot, 0);
}

}  // namespace

cEditableMovingStructure::cEditableMovingStructure(cList** list, cMovingStructure* structure, int selectedFlag)
    : cEditableGameObject(list, structure, selectedFlag) {}

cMovingStructure* cEditableMovingStructure::Structure() const { return static_cast<cMovingStructure*>(object); }

void cEditableMovingStructure::FillContextMenu(cContextMenu& menu) {
    menu.AddItem(0, "&Add Point", eEditAction::AddPoint);
    menu.AddSeparator();
    menu.AddItem(1, "&Properties...", eEditAction::MovingStructureProperties);
}

void cEditableMovingStructure::ContextCommand(int k) {
    cMovingStructure& structure = *Structure();
    if (k == 0) {
        AddWaypoint(structure);
    } else if (k == 1) {
        // The hook may be unset, and then the command does nothing.
        if (gDialogHooks.movingStructureProperties) gDialogHooks.movingStructureProperties(structure);
    }
}

cSpot* AddWaypoint(cMovingStructure& structure) {
    auto* first = static_cast<cSpot*>(structure.waypoints);
    // A structure at (100, 200) with its first waypoint at (161, 300) gets the new one at (130,
    // 250); without waypoints it lands at (110, 210).
    const int x = first ? (structure.x + first->x) / 2 : structure.x + 10;
    const int y = first ? (structure.y + first->y) / 2 : structure.y + 10;
    cSpot* spot = NewWaypoint(structure, x, y);
    // In an empty list the appended waypoint is already in its place.
    if (first) spot->InsertBefore(first);
    GiveHandle(structure, spot);
    return spot;
}

cSpot* InsertWaypointAfter(cMovingStructure& structure, cSpot& waypoint) {
    // The neighbour is looked up before the new waypoint joins the list; afterwards, behind the
    // last waypoint, Next would find the new one itself.
    const auto* next = static_cast<const cSpot*>(waypoint.Next());
    const int x = next ? (waypoint.x + next->x) / 2 : waypoint.x + 10;
    const int y = next ? (waypoint.y + next->y) / 2 : waypoint.y + 10;
    cSpot* spot = NewWaypoint(structure, x, y);
    spot->InsertAfter(&waypoint);
    GiveHandle(structure, spot);
    return spot;
}

cSpot* InsertWaypointBefore(cMovingStructure& structure, cSpot& waypoint) {
    const auto* previous = static_cast<const cSpot*>(waypoint.Prev());
    // The route starts at the structure, so its position stands in for the missing neighbour of
    // the first waypoint.
    const int fromX = previous ? previous->x : structure.x;
    const int fromY = previous ? previous->y : structure.y;
    cSpot* spot = NewWaypoint(structure, (fromX + waypoint.x) / 2, (fromY + waypoint.y) / 2);
    spot->InsertBefore(&waypoint);
    GiveHandle(structure, spot);
    return spot;
}

/*
 * Lets the user edit a route one waypoint at a time. A handle copies its waypoint's position,
 * draws the leg leading to it, and moves or deletes the waypoint through its list node. The moving
 * structure's variant adds the route commands, which call the insert functions shared with the
 * structure's handle, and detaches the structure from a waypoint before that is deleted.
 */
#include "editor/model/editable_waypoint.h"

#include "core/shapes.h"
#include "display/display_device.h"
#include "display/primitives.h"
#include "display/surfaces.h"
#include "editor/model/context_menu.h"
#include "editor/model/dialog_hooks.h"
#include "editor/model/editable_moving_structure.h"
#include "world/moving_structure.h"

cEditableWaypoint::cEditableWaypoint(cList** list, cGameObject* target, cSpot* spot, int selectedFlag)
    : cEditable(list, target, spot->x, spot->y, selectedFlag), waypoint(spot) {}

void cEditableWaypoint::DrawHandle() {
    if (surface) {
        const int scroll = surface->ScrollPosition();
        // The list order is the route order, so the previous node is where this leg begins.
        if (const auto* previous = static_cast<const cSpot*>(waypoint->Prev()))
            Line(scroll, x, y, previous->x, previous->y, gDisplay.white);
        else
            Line(scroll, x, y, object->x, object->y, gDisplay.grey);
    }
    DrawSquare();
}

bool cEditableWaypoint::CanMoveTargetBy(int dx, int) {
    if (!surface) return true;
    const int margin = surface->SideMargin();
    const int movedX = x + dx;
    // With a margin of 20 and a width of 640, x may be 20 to 619.
    return movedX >= margin && movedX < surface->Width() - margin;
}

void cEditableWaypoint::MoveTargetBy(int dx, int dy) {
    waypoint->SetPosition(waypoint->x + dx, waypoint->y + dy);
    // Copies the waypoint's resulting position instead of adding the offset again, so the two
    // cannot drift apart.
    SetPosition(waypoint->x, waypoint->y);
}

void cEditableWaypoint::DeleteWithTarget() {
    // Kept in a local because the member cannot be read once the handle is deleted.
    cSpot* spot = waypoint;
    delete this;
    delete spot;
}

cEditableMovingStructureWaypoint::cEditableMovingStructureWaypoint(cList** list, cMovingStructure* structure,
                                                                   cSpot* spot, int selectedFlag)
    : cEditableWaypoint(list, structure, spot, selectedFlag) {}

cMovingStructure* cEditableMovingStructureWaypoint::Structure() const {
    return static_cast<cMovingStructure*>(object);
}

void cEditableMovingStructureWaypoint::DeleteWithTarget() {
    cMovingStructure* structure = Structure();
    // Must come before the deletion, which frees the waypoint and would leave target dangling. A
    // structure heading for another waypoint keeps its target.
    if (structure->target == waypoint) structure->target = nullptr;
    cEditableWaypoint::DeleteWithTarget();
}

void cEditableMovingStructureWaypoint::FillContextMenu(cContextMenu& menu) {
    menu.AddItem(0, "Insert Point &After", eEditAction::InsertPointAfter);
    menu.AddItem(1, "Insert Point &Before", eEditAction::InsertPointBefore);
    menu.AddItem(2, "&Delete", eEditAction::DeletePoint);
    menu.AddSeparator();
    menu.AddItem(3, "&Properties...", eEditAction::MovingStructureProperties);
}

void cEditableMovingStructureWaypoint::ContextCommand(int k) {
    cMovingStructure& structure = *Structure();
    switch (k) {
        case 0: InsertWaypointAfter(structure, *waypoint); break;
        case 1: InsertWaypointBefore(structure, *waypoint); break;
        // Nothing after the switch may use a member, since this handle no longer exists.
        case 2: DeleteWithTarget(); break;  // the handle is gone now
        case 3:
            if (gDialogHooks.movingStructureProperties) gDialogHooks.movingStructureProperties(structure);
            break;
        default: break;
    }
}

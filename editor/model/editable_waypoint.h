#pragma once
// Waypoint handles: one per waypoint of an object, children of the
// object's main handle. Each draws the leg of the route that ends at it;
// dragging it moves the waypoint only.

#include "editor/model/editable.h"

class cSpot;
class cMovingStructure;

// Stands for one waypoint; never made as such.
class cEditableWaypoint : public cEditable {
public:
    // A line to the previous waypoint in white (from the first one, to the
    // object in grey), then the square.
    void DrawHandle() override;
    // The waypoint keeps inside the side margins; its height is free.
    bool CanMoveTargetBy(int dx, int dy) override;
    void MoveTargetBy(int dx, int dy) override;
    // Deletes the handle, then the waypoint, which leaves its list.
    void DeleteWithTarget() override;

    cSpot* waypoint = nullptr;  // in the object's waypoint list

protected:
    cEditableWaypoint(cList** list, cGameObject* object, cSpot* waypoint, int selected);
};

// One waypoint of a moving structure, with its route commands.
class cEditableMovingStructureWaypoint : public cEditableWaypoint {
public:
    cEditableMovingStructureWaypoint(cList** list, cMovingStructure* structure, cSpot* waypoint, int selected);

    // The structure no longer heads for a waypoint that is gone.
    void DeleteWithTarget() override;
    // Insert Point After, Insert Point Before, Delete, Properties.
    void FillContextMenu(cContextMenu& menu) override;
    void ContextCommand(int k) override;

    cMovingStructure* Structure() const;
};

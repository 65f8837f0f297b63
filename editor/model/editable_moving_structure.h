#pragma once
// The handle of a moving structure: it moves the structure (its waypoints
// stay where they are; they have handles of their own), adds a first
// waypoint and opens the structure's properties.

#include "editor/model/editable_game_object.h"

class cMovingStructure;
class cSpot;

class cEditableMovingStructure : public cEditableGameObject {
public:
    cEditableMovingStructure(cList** list, cMovingStructure* structure, int selected);

    // Add Point, Properties.
    void FillContextMenu(cContextMenu& menu) override;
    void ContextCommand(int k) override;

    cMovingStructure* Structure() const;
};

// The route commands. A new waypoint is appended to the structure's list,
// then moved to its place, and gets an unselected handle among the
// children of the structure's main handle. Midpoints divide by 2 toward
// zero.
//   AddWaypoint: midway between the structure and its first waypoint, in
//     front of it; 10 right of and 10 above the structure without one.
//   InsertWaypointAfter: midway between the waypoint and the next one,
//     directly behind it; 10 right and 10 above the last one.
//   InsertWaypointBefore: midway between the previous waypoint (the
//     structure for the first one) and the waypoint, directly in front.
cSpot* AddWaypoint(cMovingStructure& structure);
cSpot* InsertWaypointAfter(cMovingStructure& structure, cSpot& waypoint);
cSpot* InsertWaypointBefore(cMovingStructure& structure, cSpot& waypoint);

/*
 * Moves a platform from waypoint to waypoint and carries players, hazards and bonuses along. Each
 * update turns the elapsed time into a step, moves towards the target or lands on it and picks the
 * next one, and only then shifts the riders. Reading the level entries restarts the route, because
 * the target points into the waypoint list.
 */
#include "world/moving_structure.h"

#include <cstdint>

#include "core/shapes.h"
#include "defs/level_record.h"
#include "defs/parse.h"
#include "display/surfaces.h"
#include "services/editor_hooks.h"
#include "services/game_clock.h"
#include "services/play_state.h"

cMovingStructure::cMovingStructure(int mx, int my, cProperties* definition)
    : cStructure(mx, my, definition, nullptr), lastTick(ReadTicks()) {}

cMovingStructure::~cMovingStructure() = default;

int cMovingStructure::Update() {
    // Whether it ends is decided below, after it has moved and carried.
    cStructure::Update();
    // Taken even when there is no target yet, so that waiting time does not pile up into a jump.
    const cFixed step = SecondsSince(lastTick) * speed;
    if (!target) {
        target = static_cast<cSpot*>(waypoints);
    } else {
        const int64_t dx = x - target->x, dy = y - target->y;
        const int64_t distance2 = dx * dx + dy * dy;
        // Both sides are squared pixels in 1/256 units, which avoids a square root: a step of 2
        // gives 1024, so a waypoint 2 pixels away (4 * 256) is reached.
        if (int64_t{(step * step).Raw()} >= distance2 * 256) {
            // Arrives exactly; the rest of the step is not used this frame.
            SetPosition(target->x, target->y);
            if (forward) {
                if (target->Next()) {
                    target = static_cast<cSpot*>(target->Next());
                } else {
                    target = static_cast<cSpot*>(target->Prev());
                    forward = 0;
                }
            } else {
                if (target->Prev()) {
                    target = static_cast<cSpot*>(target->Prev());
                } else {
                    target = static_cast<cSpot*>(target->Next());
                    forward = 1;
                }
            }
        } else {
            MoveBy(step, Angle(cFixed(target->y - y), cFixed(target->x - x)));
        }
    }
    // Has to follow the move, since CarryObjects compares the new position with previousX and
    // previousY.
    CarryObjects(lineShapes, gLists.player);
    CarryObjects(lineShapes, gLists.hazard);
    CarryObjects(lineShapes, gLists.bonus);
    if (removed) return 0;
    if (surface && top < surface->ScrollPosition()) return 0;
    return 1;
}

void cMovingStructure::ReadLevelEntries(cList* firstEntry) {
    cStructure::ReadLevelEntries(firstEntry);
    // The old waypoints are gone: start again from the first.
    target = nullptr;
    forward = 1;
    speed = FindInt(firstEntry, "SPEED", kDefaultSpeed);
}

void cMovingStructure::WriteLevelEntries() {
    cStructure::WriteLevelEntries();
    WriteInt("SPEED", speed);
}

cGameObject* CreateMovingStructure(int x, int y, cProperties* definition) {
    return new cMovingStructure(x, y, definition);
}

cEditable* cMovingStructure::CreateEditable(int selected) {
    return gEditorHooks.createHandle ? gEditorHooks.createHandle(*this, eHandleKind::MovingStructure, selected) : nullptr;
}

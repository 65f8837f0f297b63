/*
 * Throws debris out from a point and runs each piece until it ends. CreateParts gives every piece
 * a random offset, speed and type; the constructor starts its animation and draws its growth, and
 * each update leaves a trail, scales, moves and lands the piece before deciding whether it stays.
 */
#include "world/parts.h"

#include "core/random.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "world/game_assets.h"

namespace {

cList* PropertiesOf(const cProperties* type) { return type ? type->properties : nullptr; }

}  // namespace

cParts::cParts(int px, int py, cFixed speed, cFixed angle, cProperties* definition)
    : cGameObject(definition), createdAt(ReadTicks()), growthClock(createdAt) {
    PlayNamedSequence("MOVING", FindBool(PropertiesOf(definition), "*LOOP_ANIMATION", 1));
    SetPosition(px, py);
    SetSpeedPolar(speed, angle);
    InsertLast(&gLists.parts);
    const cFixed maxScale = FindFixed(PropertiesOf(definition), "*MAX_SCALE", cFixed());
    // One draw serves as both limit and rate, so swelling takes about a second at any size: with a
    // max scale of 2 and a draw of 500 both are 1, and the piece grows from 1 to 2.
    maxGrowth = growthRate = maxScale * (kq::rand() % 1000) / 1000;
}

int cParts::Update() {
    LeaveTrail();

    const cFixed dt = SecondsSince(growthClock);
    cFixed grown = scale + growthRate * growthDirection * dt;
    if (grown > cFixed(1) + maxGrowth) {
        grown = cFixed(1) + maxGrowth;
        growthDirection = cFixed(-1);
    } else if (grown < cFixed(1)) {
        grown = cFixed(1);
        // Direction 0 stops the change, so a piece swells only once.
        growthDirection = cFixed();
    }
    SetScale(grown);

    const int keep = cGameObject::Update();
    StandOnStructures();
    if (!keep) return 0;

    // A looped animation never ends, even when it is a single frame that
    // stays on screen without anything queued.
    if (!frameQueue && (!image || (!loop && ReadTicks() >= frameDueTick))) return 0;
    return SplashIfBelowView() ? 0 : 1;
}

void CreateParts(int x, int y, int count) {
    if (gSettings.lowDetailLevel || gAssets.parts.count == 0) return;
    for (int i = 0; i < count; ++i) {
        const int dx = (kq::rand() % 20) * 2 - 20;
        const int dy = (kq::rand() % 20) * 2 - 20;
        // Using the offset as the direction makes the pieces fly outwards.
        const cFixed angle = Angle(cFixed(dy), cFixed(dx));
        const cFixed speed = cFixed(kq::rand() % 300);
        cProperties* definition = gAssets.parts.PickUniform();
        new cParts(x + dx, y + dy, speed, angle, definition);
    }
}

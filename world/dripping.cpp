/*
 * Runs a cycle of animation, drop and random pause. The constructor works out the longest such
 * cycle, and Update gives that time to each drop as its soak time.
 */
#include "world/dripping.h"

#include <algorithm>
#include <cstdint>

#include "core/random.h"
#include "core/shapes.h"
#include "defs/properties.h"
#include "services/game_clock.h"
#include "services/settings.h"
#include "world/falling_scenery.h"
#include "world/game_assets.h"

namespace {

// The longest pause between the end of the animation and the next drop:
// two seconds, less one tick.
constexpr int kDripPauseTicks = 126;

}  // namespace

cDripping::cDripping(int dx, int dy, cProperties* definition) : cScenery(dx, dy, definition, nullptr) {
    if (definition) {
        const cRange<cImage> moving = definition->GetSequence("MOVING");
        movingFirst = moving.first;
        movingLast = moving.last;
    }
    int64_t longest = kDripPauseTicks;
    // Follows the frames up to and including movingLast; a missing sequence adds nothing and
    // leaves just the pause.
    for (const cImage* frame = movingFirst; frame; frame = frame == movingLast ? nullptr : NextOf(frame))
        longest += frame->delay > 0 ? frame->delay : 0;
    // Summed in 64 bits and capped, so long delays cannot overflow the field.
    dropSoakTicks = static_cast<int32_t>(std::min<int64_t>(longest, INT32_MAX));
    PlaySequence(movingFirst, movingLast, 0);
}

cDripping::~cDripping() = default;

int cDripping::Update() {
    // Returning 1 before the base update keeps the object alive with its animation halted.
    if (gSettings.lowDetailLevel) return 1;
    if (!cGameObject::Update()) return 0;
    const int32_t now = ReadTicks();
    if (frameQueue || now < frameDueTick) return 1;
    if (gAssets.waterDrop) {
        const cSpot* spot = type ? First<cSpot>(type->spots) : nullptr;
        // The spot's y counts downward from the object, so it is subtracted; without a spot the
        // drop starts at (x, y).
        const int sx = spot ? spot->x : 0, sy = spot ? spot->y : 0;
        (new cFallingScenery(x + sx, y - sy, gAssets.waterDrop))->soakTicks = dropSoakTicks;
    }
    PlaySequence(movingFirst, movingLast, 0);
    frameDueTick = now + kq::rand() % kDripPauseTicks;
    return 1;
}

cGameObject* CreateDripping(int x, int y, cProperties* definition) { return new cDripping(x, y, definition); }

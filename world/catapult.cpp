/*
 * Builds a catapult from its type's properties, alternates it between active and inactive
 * sequences, and while it is active pushes the players, hazards and bonuses its circles touch.
 * Update runs the base update first, settles the state from whether the current sequence is over,
 * and then pushes at most once per granularity interval through CatapultPush. A push fades evenly
 * with distance but acts along the fixed pushAngle, not away from the catapult.
 */
#include "world/catapult.h"

#include <cmath>
#include <cstdint>

#include "defs/parse.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"

namespace {

constexpr cFixed kUp = cFixed(64);
constexpr cFixed kDefaultGranularity = cFixed::FromRaw(51);  // about 0.2 seconds

cList* PropertiesOf(const cProperties* type) { return type ? type->properties : nullptr; }

}  // namespace

cCatapult::cCatapult(int cx, int cy, cProperties* definition)
    : cStructure(cx, cy, definition, nullptr), nextPushTick(ReadTicks()) {
    cList* p = PropertiesOf(definition);
    pushAngle = FindFixed(p, "*ANGLE", kUp);
    maximumAcceleration = FindInt(p, "*MAX_ACCELERATION", 250);
    maximumSpeed = FindInt(p, "*MAX_SPEED", 0);
    limitSpeed = FindBool(p, "*LIMIT_SPEED", 0);
    range = FindInt(p, "*RANGE", 150);
    heightToActivate = FindInt(p, "*HEIGHT_TO_ACTIVATE", 480);
    pushGranularity = FindFixed(p, "*PUSH_GRANULARITY", kDefaultGranularity);
    if (definition) {
        activeFrames = definition->GetSequence("ACTIVE");
        inactiveFrames = definition->GetSequence("INACTIVE");
    }
    // The structure started all frames looping; the catapult shows only
    // its own two sequences, from the first frame on.
    cList::DeleteAll(frameQueue);
    SetImage(nullptr);
    // Without INACTIVE frames the active sequence loops, SequenceOver stays false and the catapult
    // does not leave the active state.
    if (inactiveFrames.first) {
        active = 0;
        PlaySequence(inactiveFrames.first, inactiveFrames.last, 0);
    } else {
        active = 1;
        PlaySequence(activeFrames.first, activeFrames.last, 1);
    }
}

cCatapult::~cCatapult() = default;

bool cCatapult::SequenceOver() const { return !loop && !frameQueue && (!image || ReadTicks() >= frameDueTick); }

int cCatapult::Update() {
    cGameObject::Update();
    const int s = surface ? surface->ScrollPosition() : 0;
    if (!active && SequenceOver()) {
        // The height is tested only when a rest has run out; a catapult still too high plays its
        // inactive frames again before the next test.
        active = bottom - s < heightToActivate ? 1 : 0;
        cList::DeleteAll(frameQueue);
        if (active) PlaySequence(activeFrames.first, activeFrames.last, 0);
        else PlaySequence(inactiveFrames.first, inactiveFrames.last, 0);
    }
    if (active) {
        if (SequenceOver()) {
            active = 0;
            cList::DeleteAll(frameQueue);
            PlaySequence(inactiveFrames.first, inactiveFrames.last, 0);
        } else {
            const int32_t now = ReadTicks();
            if (now >= nextPushTick) {
                FindCircleHit(circleShapes, gLists.player, CatapultPush, nullptr, false);
                FindCircleHit(circleShapes, gLists.hazard, CatapultPush, nullptr, false);
                FindCircleHit(circleShapes, gLists.bonus, CatapultPush, nullptr, false);
                // The default granularity of 51 raw gives 51 * 63 / 256, between 12 and 13 ticks.
                nextPushTick = now + (pushGranularity * kTicksPerSecond).ToInt();
            }
        }
    }
    // A catapult a shock wave has broken goes the way of every structure.
    if (removed) return 0;
    // World y grows upward, so this is a catapult whose upper edge has sunk below the view.
    if (surface && top < s) return 0;
    return 1;
}

int CatapultPush(cMovable* pusher, cMovable* other, const cCircle&, const cCircle&) {
    const auto* catapult = static_cast<const cCatapult*>(pusher);
    auto* object = static_cast<cGameObject*>(other);
    if (!object->influencedByCatapult) return 0;
    // 64 bits keep the squares of large distances from overflowing.
    const int64_t dx = int64_t{object->x} - catapult->x, dy = int64_t{object->y} - catapult->y;
    const int64_t distance = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    const int64_t range = catapult->range;
    // A catapult without a range has no reach.
    if (range <= 0) return 1;
    // With acceleration 250 and range 150, an object 60 pixels away gets 250 * 90 / 150 = 150.
    // Beyond the range the result is zero or negative, and the tests below skip it.
    const int64_t a = int64_t{catapult->maximumAcceleration} * (range - distance) / range;
    const int64_t v = int64_t{catapult->maximumSpeed} * (range - distance) / range;
    const cFixed along = catapult->pushAngle;
    if (a > 0) object->AddPushPolar(catapult->pushGranularity, cFixed(), cFixed(static_cast<int>(a)), along);
    if (v > 0) {
        const cFixed push(static_cast<int>(v));
        // With a push of 100 and an object already doing 70 along the angle, limitSpeed adds 30.
        // Without it the full 100 is added at each push, so the speed builds up.
        if (catapult->limitSpeed) {
            const cFixed u = object->SpeedAlong(along);
            if (push > u) object->AddSpeedPolar(push - u, along);
        } else {
            object->AddSpeedPolar(push, along);
        }
    }
    return 1;
}

cGameObject* CreateCatapult(int x, int y, cProperties* definition) { return new cCatapult(x, y, definition); }

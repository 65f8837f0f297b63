/*
 * A black hole uses the removed flag as a wake-up signal: Update moves and rests it like a weapon,
 * and once the flag is set switches frames a single time and calls Pull at intervals. Pull runs
 * PullList over three global lists, which gives objects a push rather than a new position.
 */
#include "world/black_hole.h"

#include "defs/properties.h"
#include "services/game_clock.h"
#include "services/play_state.h"

namespace {

void PullList(cBlackHole& hole, cList* first) {
    for (cList* node = first; node; node = node->Next()) {
        auto* o = static_cast<cGameObject*>(node);
        if (o == &hole || !o->influencedByBlackHole) continue;
        const cFixed toward = Angle(hole.fixedY - o->fixedY, hole.fixedX - o->fixedX);
        o->AddPushPolar(kPullDuration, cFixed(), kPullAcceleration, toward);
    }
}

}  // namespace

cBlackHole::cBlackHole(int bx, int by, cProperties* definition)
    : cWeapon(bx, by, definition, "MOVING"), nextPull(ReadTicks()) {}

void cBlackHole::Pull() {
    PullList(*this, gLists.hazard);
    PullList(*this, gLists.bonus);
    PullList(*this, gLists.parts);
}

int cBlackHole::Update() {
    cWeapon::Update();
    StandOnStructures();
    // Its dead flag is what wakes it; it does not end it.
    if (removed) {
        // Waking changes only its frames; its sounds play on as they were.
        if (!active) {
            active = 1;
            PlayNamedSequence("ACTIVE", 1);
        }
        const int32_t now = ReadTicks();
        // nextPull dates from creation, so waking pulls at once; later pulls count from the actual
        // tick, and missed ones are not made up.
        if (now >= nextPull) {
            Pull();
            nextPull = now + kPullInterval;
        }
    }
    return SplashIfBelowView() ? 0 : 1;
}

cGameObject* CreateBlackHole(int x, int y, cProperties* definition) { return new cBlackHole(x, y, definition); }

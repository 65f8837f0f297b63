/*
 * Runs a hazard that throws on a timer: each update runs the weapon base first, and once the timer
 * is due it launches one rolling object, shows a spit effect and draws the next delay.
 */
#include "world/machine.h"

#include "core/random.h"
#include "core/shapes.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "world/effect.h"
#include "world/game_assets.h"
#include "world/rolling.h"

namespace {

int32_t NextThrow() { return ReadTicks() + kThrowDelay + kq::rand() % kThrowDelaySpread; }

}  // namespace

cMachine::cMachine(int mx, int my, cProperties* definition) : cWeapon(mx, my, definition, "MOVING") {
    timer = NextThrow();
}

int cMachine::Update() {
    cWeapon::Update();
    if (ReadTicks() >= timer) {
        // Gives even offsets from -32 to 30, while dy is 0 to 31, so the added speed never points
        // downwards.
        const int dx = (kq::rand() % 32) * 2 - 32;
        const int dy = kq::rand() % 32;
        // With nothing in the rolling pool the machine only spits.
        if (cProperties* thing = gAssets.rolling.PickUniform()) {
            const cSpot* spot = type ? static_cast<const cSpot*>(type->spots) : nullptr;
            const int sx = spot ? spot->x : 0, sy = spot ? spot->y : 0;
            // World y grows upward, so the spot's y is subtracted.
            auto* rolling = new cRolling(x + sx + dx, y - sy + dy, thing);
            rolling->AddSpeedPolar(kThrowSpeed, Angle(cFixed(dy), cFixed(dx)));
        }
        new cEffect(x + dx, y + dy, type, "SPIT", 0);
        timer = NextThrow();
    }
    return !surface || top >= surface->ScrollPosition() ? 1 : 0;
}

cGameObject* CreateMachine(int x, int y, cProperties* definition) { return new cMachine(x, y, definition); }

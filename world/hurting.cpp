#include "world/hurting.h"

#include "core/shapes.h"
#include "defs/properties.h"
#include "play/game_clock.h"

namespace {

// The blast of AreaHit is centred on the weapon; for each circle of the
// type the weapon's swept positions are moved onto that circle's centre
// for the one test. The fixed-point position, which the reactions push
// victims away from, stays where the object is.
void HurtAround(cHurting& h) {
    if (!h.type) return;
    const int x = h.x, y = h.y, px = h.previousX, py = h.previousY;
    for (cList* node = h.type->circles; node; node = node->Next()) {
        const auto* c = static_cast<const cCircle*>(node);
        h.x = x + c->x;
        h.y = y - c->y;
        h.previousX = px + c->x;
        h.previousY = py - c->y;
        h.AreaHit(c->radius, false);
    }
    h.x = x;
    h.y = y;
    h.previousX = px;
    h.previousY = py;
}

}  // namespace

cHurting::cHurting(int hx, int hy, cProperties* definition) : cWeapon(hx, hy, definition, "MOVING") {
    circleShapes = nullptr;
    pushAlongMovement = 0;
    moveToContact = 0;
    timer = ReadTicks();
}

int cHurting::Update() {
    cWeapon::Update();
    const int32_t now = ReadTicks();
    if (now >= timer) {
        HurtAround(*this);
        timer = now + kHurtingInterval;
    }
    return SplashIfBelowView() ? 0 : 1;
}

cGameObject* CreateHurting(int x, int y, cProperties* definition) { return new cHurting(x, y, definition); }

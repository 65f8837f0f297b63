/*
 * Keeps one looping creature above the rising water. Its column is fixed, and an update changes
 * its height only once the water has passed its bottom.
 */
#include "world/quorvane.h"

#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/play_state.h"

cQuorvane::cQuorvane() : cGameObject(FindProperties("QUORVANE", nullptr)) {
    InsertFirst(&gLists.quorvane);
    PlayNamedSequence(nullptr, 1);
    SetPosition(kQuorvaneX, 0);
}

cQuorvane::~cQuorvane() = default;

int cQuorvane::Update() {
    cGameObject::Update();
    const cSurface* field = gSurfaces.playField;
    if (!field) return 1;
    const int water = field->ScrollPosition();
    // Rows count upward: with the water at 300 and the bottom at 290, y grows by 10.
    if (bottom < water) SetPosition(kQuorvaneX, y + water - bottom);
    return 1;
}

cQuorvane* CreateQuorvane() { return new cQuorvane(); }

#include "world/effect.h"

#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"

namespace {

// A floating effect keeps its bottom on the water line.
void LiftOntoWater(cEffect& e) {
    const cSurface* field = gSurfaces.playField;
    if (!e.floatOnWater || !field) return;
    const int water = field->ScrollPosition();
    if (e.bottom < water) e.SetPosition(e.x, e.y + water - e.bottom);
}

}  // namespace

cEffect::cEffect(int ex, int ey, cProperties* definition, const char* label, int floating)
    : cGameObject(definition), floatOnWater(floating) {
    InsertFirst(&gLists.effect);
    PlayNamedSequence(label, 0);
    SetPosition(ex, ey);
    if (surface) surface->MarkDirty(left, top, right, bottom);
    StopSound();
    cList::DeleteAll(soundQueue);
    PlayNamedSound(label, 0);
}

int cEffect::Update() {
    // Its pictures are over but sounds still wait their turn, which comes
    // only in view: it rides the water on, unseen, and is on the water line
    // when its turn is asked for, instead of sinking out of view and
    // waiting for ever.
    if (!frameQueue && !image && soundQueue) LiftOntoWater(*this);
    if (!cGameObject::Update()) return 0;
    const bool frameOver = ReadTicks() >= frameDueTick;
    if (frameQueue) {
        LiftOntoWater(*this);
    } else if (image) {
        if (frameOver) SetImage(nullptr);
        else LiftOntoWater(*this);
    }
    if (!soundQueue && IsSoundDone() && !frameQueue && (!image || frameOver)) return 0;
    if (floatOnWater) return 1;
    const cSurface* field = surface;
    if (!field) return 1;
    const int s = field->ScrollPosition();
    return bottom < s + field->Height() && top >= s ? 1 : 0;
}

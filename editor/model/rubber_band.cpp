/*
 * Keeps a rectangle pulled open with the pointer, draws its outline, and on release flips the
 * selection of the handles it encloses. BeginRubberBand sets all corners in gRubberBand,
 * ExtendRubberBand moves the free ones, and EndRubberBand tests handles against the band of their
 * own layer.
 */
#include "editor/model/rubber_band.h"

#include <algorithm>

#include "display/display_device.h"
#include "display/primitives.h"
#include "display/surfaces.h"
#include "editor/model/handle_set.h"
#include "services/settings.h"

cRubberBand gRubberBand;

void ResetRubberBand() { gRubberBand = cRubberBand{}; }

namespace {

int ScrollOf(const cSurface* s) { return s ? s->ScrollPosition() : 0; }

// How far a play-field y lies from the same screen row in background
// coordinates.
int BackgroundShift() { return ScrollOf(gSurfaces.background) - ScrollOf(gSurfaces.playField); }

// The corners sorted, since the band may be pulled in any direction: from (50, 80) to (20, 100)
// gives left 20, right 50, bottom 80, top 100.
struct cOrdered {
    int left, bottom, right, top;

    explicit cOrdered(const cBandRectangle& r)
        : left(std::min(r.fixedX, r.freeX)),
          bottom(std::min(r.fixedY, r.freeY)),
          right(std::max(r.fixedX, r.freeX)),
          top(std::max(r.fixedY, r.freeY)) {}
    bool Holds(const cEditable& h) const { return h.x >= left && h.x <= right && h.y >= bottom && h.y <= top; }
};

void Outline(const cBandRectangle& r, const cSurface* surface, uint8_t colour) {
    Rectangle(ScrollOf(surface), r.fixedX, r.fixedY, r.freeX, r.freeY, colour);
}

}  // namespace

void BeginRubberBand(int x, int y) {
    const int by = y + BackgroundShift();
    gRubberBand.playField = {x, y, x, y};
    gRubberBand.background = {x, by, x, by};
    gRubberBand.active = 1;
}

// The shift is taken anew on each call, so the free corner names the same screen row on both
// layers even when they have scrolled by different amounts since the pull began.
void ExtendRubberBand(int x, int y) {
    gRubberBand.playField.freeX = x;
    gRubberBand.playField.freeY = y;
    gRubberBand.background.freeX = x;
    gRubberBand.background.freeY = y + BackgroundShift();
}

void EndRubberBand() {
    gRubberBand.active = 0;
    const cOrdered field(gRubberBand.playField), back(gRubberBand.background);
    ForEachHandle([&](cEditable& h) {
        if ((h.surface == gSurfaces.playField && field.Holds(h)) ||
            (h.surface == gSurfaces.background && back.Holds(h)))
            h.selected ^= 1;
        return true;
    });
}

void DrawRubberBand() {
    if (!gRubberBand.active) return;
    if (gSettings.backgroundArea) Outline(gRubberBand.background, gSurfaces.background, gDisplay.lightBlue);
    if (gSettings.gameArea) Outline(gRubberBand.playField, gSurfaces.playField, gDisplay.white);
}

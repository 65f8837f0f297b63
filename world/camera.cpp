#include "world/camera.h"

#include <algorithm>

#include "core/positionable.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "world/activation.h"

cCamera gCamera;

void UpdateCamera() {
    cSurface* field = gSurfaces.playField;
    if (!field) return;
    const int s = field->ScrollPosition(), h = field->Height();
    // With no players the view counts as empty: low at the top, high at the bottom.
    int low = s + h, high = s;
    for (cList* node = gLists.player; node; node = node->Next()) {
        const int y = static_cast<cPositionable*>(node)->y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    const int lowAbove = low - s, highAbove = high - s;
    const cFixed seconds = cFixed::FromRaw(TicksSince(gCamera.lastTick) * 256 / kTicksPerSecond);
    cFixed speed = gCamera.baseSpeed;
    if (lowAbove >= kCameraLowerBand)
        speed = gCamera.baseSpeed +
                (cFixed(kCameraCatchUpSpeed) - gCamera.baseSpeed) * (lowAbove - kCameraLowerBand) / kCameraRamp;
    cFixed position = gCamera.scroll + speed * seconds;
    if (highAbove > kCameraUpperBand) position += cFixed(highAbove - kCameraUpperBand);
    SetScroll(position);
}

void SetScroll(cFixed position) {
    position = std::clamp(position, cFixed(0), cFixed(kHighestScroll));
    gCamera.scroll = position;
    cSurface* field = gSurfaces.playField;
    if (field) {
        field->SetScrollPosition(position.ToInt());
        cSurface* back = gSurfaces.background;
        if (!gSettings.noParallax && back && back != field)
            back->SetScrollPosition(field->ScrollPosition() * back->WorldHeight() / field->WorldHeight());
    }
    ActivationPass();
}

void ResetScroll() {
    for (cSurface* s : {gSurfaces.playField, gSurfaces.background, gSurfaces.left, gSurfaces.right})
        if (s) s->ResetSurface();
    gCamera.scroll = cFixed();
    gCamera.lastTick = ReadTicks();
    ActivationPass();
}

void ResetCamera() { gCamera = cCamera{}; }

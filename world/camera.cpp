/*
 * Turns the players' heights into a scroll speed, multiplies it by the time passed since lastTick
 * and hands the new position to SetScroll, which clamps it and writes it to the surfaces. gCamera
 * keeps the fraction of a pixel that the surfaces do not get, so slow scrolling still adds up.
 * Both SetScroll and ResetScroll end with an activation pass, after the view has its new position.
 */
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
    // Ticks become seconds with 8 fraction bits: 21 ticks give 21 * 256 / 63 = 85 raw, a third of
    // a second.
    const cFixed seconds = cFixed::FromRaw(TicksSince(gCamera.lastTick) * 256 / kTicksPerSecond);
    const cFixed base =
        gSettings.risingWater ? RisingWaterSpeed(gCamera.lastTick - gCamera.startTick) : gCamera.baseSpeed;
    cFixed speed = base;
    // With base 0 and the lowest player 250 pixels up, the speed is 126 * (250 - 130) / 240 = 63.
    if (lowAbove >= kCameraLowerBand)
        speed = base + (cFixed(kCameraCatchUpSpeed) - base) * (lowAbove - kCameraLowerBand) / kCameraRamp;
    cFixed position = gCamera.scroll + speed * seconds;
    // The excess is added whole, whatever time has passed, so a fast jump cannot outrun the view.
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
    gCamera.startTick = gCamera.lastTick;
    ActivationPass();
}

cFixed RisingWaterSpeed(int32_t ticksOfPlay) {
    constexpr int64_t kGrace = int64_t{kRisingWaterGrace} * kTicksPerSecond;
    constexpr int64_t kGrowth = int64_t{kRisingWaterFullAt - kRisingWaterGrace} * kTicksPerSecond;
    if (ticksOfPlay < kGrace) return cFixed();
    const int64_t grown = std::min<int64_t>(ticksOfPlay - kGrace, kGrowth);
    // After 40 seconds of play a fifth of the growth is done: 3072 + 665 = 3737 raw, about 14.6
    // pixels a second.
    const int64_t raw = int64_t{kRisingWaterFirstSpeed} * 256 +
                        int64_t{kRisingWaterLastSpeed - kRisingWaterFirstSpeed} * 256 * grown / kGrowth;
    return cFixed::FromRaw(static_cast<int32_t>(raw));
}

void ResetCamera() { gCamera = cCamera{}; }

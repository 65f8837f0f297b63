#pragma once
// The camera: it scrolls the play field after the players and never moves
// down by itself. It rises only while every player is at least 130 pixels
// above the bottom edge, faster the higher the lowest one is, and it keeps
// the highest player at most 370 pixels above the bottom edge. With the
// Rising Water option the view, and the water with it, also rises by
// itself: from five seconds of play on at 12 pixels a second, growing
// evenly to 25 at three minutes.

#include <cstdint>

#include "core/fixed.h"

struct cCamera {
    cFixed scroll;          // the play field's scroll position
    int32_t lastTick = 0;   // tick of the last update
    cFixed baseSpeed;       // pixels per second while nobody is high enough
    int32_t startTick = 0;  // tick at which the level started
};
extern cCamera gCamera;

inline constexpr int kCameraLowerBand = 130;
inline constexpr int kCameraUpperBand = 370;
inline constexpr int kCameraRamp = 240;
inline constexpr int kCameraCatchUpSpeed = 126;
inline constexpr int kHighestScroll = 19520;  // the level's 20000 rows less one view

// Rising Water: seconds of grace, the first speed, the last speed and the
// second of play at which it is reached (pixels per second).
inline constexpr int kRisingWaterGrace = 5;
inline constexpr int kRisingWaterFirstSpeed = 12;
inline constexpr int kRisingWaterLastSpeed = 25;
inline constexpr int kRisingWaterFullAt = 180;

// The speed at which the water rises by itself after that many ticks of
// play.
cFixed RisingWaterSpeed(int32_t ticksOfPlay);

void UpdateCamera();
// Also how the editor scrolls its view.
void SetScroll(cFixed position);
void ResetScroll();
void ResetCamera();

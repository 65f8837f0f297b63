#pragma once
// The camera: it scrolls the play field after the players and never moves
// down by itself. It rises only while every player is at least 130 pixels
// above the bottom edge, faster the higher the lowest one is, and it keeps
// the highest player at most 370 pixels above the bottom edge.

#include <cstdint>

#include "core/fixed.h"

struct cCamera {
    cFixed scroll;          // the play field's scroll position
    int32_t lastTick = 0;   // tick of the last update
    cFixed baseSpeed;       // pixels per second while nobody is high enough
};
extern cCamera gCamera;

inline constexpr int kCameraLowerBand = 130;
inline constexpr int kCameraUpperBand = 370;
inline constexpr int kCameraRamp = 240;
inline constexpr int kCameraCatchUpSpeed = 126;
inline constexpr int kHighestScroll = 19520;  // the level's 20000 rows less one view

void UpdateCamera();
// Also how the editor scrolls its view.
void SetScroll(cFixed position);
void ResetScroll();
void ResetCamera();

#pragma once
// Points, lines, rectangles and circles for the editor's grid and handles
// and the debug outlines, drawn on one target surface at a time (the info
// surface). Shapes are given in world coordinates of a world surface, of
// which only the scroll position matters: world y grows upward, target rows
// downward. Every point goes through PutPixel, which drops what lies outside
// the target, so shapes are never clipped as a whole.

#include <cstdint>

#include "platform/surface8.h"

// The surface drawn on and where the target's row 0, column 0 lies in it.
struct cPrimitiveTarget {
    platform::Surface8* surface = nullptr;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

struct cPrimitives {
    cPrimitiveTarget target;  // no surface: nothing is drawn
};
extern cPrimitives gPrimitives;

void BeginPrimitives(const cPrimitiveTarget& target);
void EndPrimitives();
void ResetPrimitives();

// Writes one pixel at a position of the target's surface, only inside the
// target's rectangle (and the surface).
void PutPixel(int column, int row, uint8_t value);

// World coordinates of a surface scrolled to `scroll` (the world y of its
// bottom row). Both ends are drawn.
void HLine(int scroll, int x1, int y, int x2, uint8_t value);
void VLine(int scroll, int x, int y1, int y2, uint8_t value);
void Rectangle(int scroll, int x1, int y1, int x2, int y2, uint8_t value);
void FillRectangle(int scroll, int x1, int y1, int x2, int y2, uint8_t value);
// n + 1 points with n the longer side in pixels; nothing when both ends
// are one point.
void Line(int scroll, int x1, int y1, int x2, int y2, uint8_t value);
// A point about every 4 pixels; nothing for lines shorter than 4 pixels.
void DottedLine(int scroll, int x1, int y1, int x2, int y2, uint8_t value);
// 11 r / 7 + 1 points per quadrant at angles 0 to 63 (never 64, so there is
// no point straight above or below the centre). Radius 0 draws the centre.
void Circle(int scroll, int cx, int cy, int r, uint8_t value);

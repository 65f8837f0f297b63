#pragma once
// Drawing helpers for the generated pictures: hard-edged shapes (nothing is
// blended into the transparent colour, so keyed copies leave clean edges),
// shading from one light in the upper left, and outlines.

#include <cstdint>
#include <vector>

#include "content/canvas.h"

struct Pt {
    float x, y;
};

// Deterministic noise in 0..1 for texture, from integer coordinates.
float Hash(int x, int y, int seed);

// A shade of the ramp for a continuous level, dithered between the two
// nearest shades with a 4x4 ordered pattern so gradients do not band.
uint8_t DitherShade(Ramp ramp, float level, int x, int y);

void FillRect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);  // inclusive
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, uint8_t colour);
void FillPolygon(Canvas& c, const std::vector<Pt>& points, uint8_t colour);
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);

// A ball lit from the upper left: levels from `low` in shadow to `high` on
// the highlight.
void ShadedEllipse(Canvas& c, float cx, float cy, float rx, float ry, Ramp ramp, float low, float high);
// A rounded limb from a to b of radius r, shaded as a cylinder.
void ShadedCapsule(Canvas& c, Pt a, Pt b, float r, Ramp ramp, float low, float high);
// A box with a light top-left bevel and a dark bottom-right one.
void BevelBox(Canvas& c, int x0, int y0, int x1, int y1, Ramp ramp, int face, int bevel = 1);
// A polygon shaded by its vertical position (lighter at the top).
void ShadedPolygon(Canvas& c, const std::vector<Pt>& points, Ramp ramp, float top, float bottom);

// A rivet: dark rim, lit dome.
void Rivet(Canvas& c, int x, int y, Ramp ramp);
// Diagonal warning stripes in the rectangle.
void HazardStripes(Canvas& c, int x0, int y0, int x1, int y1, int period);
// Rust speckle over opaque pixels of the rectangle: darkens and reddens.
void Corrode(Canvas& c, int x0, int y0, int x1, int y1, float amount, int seed);

// Every transparent pixel that touches an opaque one (4-neighbourhood)
// becomes `colour`: a one-pixel outline that keeps sprites readable.
void Outline(Canvas& c, uint8_t colour);
// Pixels of `from` ramp replaced by the same shade of `to`.
void Recolour(Canvas& c, Ramp from, Ramp to);
// A lone transparent pixel inside a surface would show the background
// through a pinhole; it takes a neighbour's colour.
void FillPinholes(Canvas& c);
Canvas Mirror(const Canvas& c);
// Nearest-neighbour rotation by `radians` about the centre, same size.
Canvas Rotate(const Canvas& c, float radians);
// Copies the opaque pixels of src onto dst with its top left at (x, y).
void Blit(Canvas& dst, const Canvas& src, int x, int y);

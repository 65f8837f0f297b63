/*
 * Turns shapes in world coordinates into single pixels on the target set by BeginPrimitives.
 * Column and Row convert positions, the shape functions walk along their outline, and PutPixel
 * does the writing and clipping. Between EndPrimitives and the next BeginPrimitives there is no
 * surface, so every drawing call is without effect.
 */
#include "display/primitives.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/fixed.h"

cPrimitives gPrimitives;

namespace {

int Column(int x) { return x + gPrimitives.target.x; }
// With the target at y 0, height 480 and scroll 1000, world y 1000 falls on row 479, the bottom
// one, and world y 1479 on row 0.
int Row(int scroll, int y) { return gPrimitives.target.y + gPrimitives.target.height + scroll - y - 1; }

// Points from (c1, r1) in n equal steps of cFixed, n + 1 points in all.
void Steps(int c1, int r1, int c2, int r2, int n, uint8_t value) {
    // Also keeps the divisions below from dividing by zero.
    if (n <= 0) return;
    cFixed c = cFixed(c1);
    cFixed r = cFixed(r1);
    // The step is in 1/256 pixel: 4 rows over 10 steps give 1024 / 10 = 102. The product is formed
    // in 64 bits so that distant ends do not overflow it.
    const cFixed stepC = cFixed::FromRaw(static_cast<int32_t>((int64_t(c2) - c1) * 256 / n));
    const cFixed stepR = cFixed::FromRaw(static_cast<int32_t>((int64_t(r2) - r1) * 256 / n));
    for (int i = 0; i <= n; ++i) {
        PutPixel(c.ToInt(), r.ToInt(), value);
        c += stepC;
        r += stepR;
    }
}

int Longer(int c1, int r1, int c2, int r2) { return std::max(std::abs(c2 - c1), std::abs(r2 - r1)); }

}  // namespace

void BeginPrimitives(const cPrimitiveTarget& target) { gPrimitives.target = target; }

void EndPrimitives() { gPrimitives.target = cPrimitiveTarget{}; }

void ResetPrimitives() { gPrimitives = cPrimitives{}; }

void PutPixel(int column, int row, uint8_t value) {
    const cPrimitiveTarget& t = gPrimitives.target;
    if (!t.surface) return;
    if (column < t.x || column >= t.x + t.width || row < t.y || row >= t.y + t.height) return;
    // The target rectangle may reach beyond the surface, and a write there would land outside its
    // memory.
    if (column < 0 || column >= t.surface->Width() || row < 0 || row >= t.surface->Height()) return;
    t.surface->Row(row)[column] = value;
}

void HLine(int scroll, int x1, int y, int x2, uint8_t value) {
    if (x1 > x2) std::swap(x1, x2);
    const int row = Row(scroll, y);
    for (int x = x1; x <= x2; ++x) PutPixel(Column(x), row, value);
}

void VLine(int scroll, int x, int y1, int y2, uint8_t value) {
    int r1 = Row(scroll, y1);
    int r2 = Row(scroll, y2);
    // Row reverses the order of the ends, so they are sorted after the conversion.
    if (r1 > r2) std::swap(r1, r2);
    const int column = Column(x);
    for (int r = r1; r <= r2; ++r) PutPixel(column, r, value);
}

void Rectangle(int scroll, int x1, int y1, int x2, int y2, uint8_t value) {
    HLine(scroll, x1, y1, x2, value);
    HLine(scroll, x1, y2, x2, value);
    VLine(scroll, x1, y1, y2, value);
    VLine(scroll, x2, y1, y2, value);
}

void FillRectangle(int scroll, int x1, int y1, int x2, int y2, uint8_t value) {
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y) HLine(scroll, x1, y, x2, value);
}

void Line(int scroll, int x1, int y1, int x2, int y2, uint8_t value) {
    const int c1 = Column(x1), r1 = Row(scroll, y1), c2 = Column(x2), r2 = Row(scroll, y2);
    // Stepping along the longer side moves at most one pixel at a time, which leaves no gaps.
    Steps(c1, r1, c2, r2, Longer(c1, r1, c2, r2), value);
}

void DottedLine(int scroll, int x1, int y1, int x2, int y2, uint8_t value) {
    const int c1 = Column(x1), r1 = Row(scroll, y1), c2 = Column(x2), r2 = Row(scroll, y2);
    Steps(c1, r1, c2, r2, Longer(c1, r1, c2, r2) >> 2, value);
}

void Circle(int scroll, int cx, int cy, int r, uint8_t value) {
    // 11 / 7 is close to half of pi, so there is about one step per pixel of the quarter arc:
    // radius 7 gives 11 steps. A negative radius gives a negative count and draws nothing.
    const int steps = 11 * r / 7;
    if (steps < 0) return;
    const int cc = Column(cx);
    const int rc = Row(scroll, cy);
    for (int k = 0; k <= steps; ++k) {
        // Radius 0 has a single step at angle 0: the centre.
        const cFixed angle = cFixed(steps ? 63 * k / steps : 0);
        const int dx = (Cos(angle) * r).ToInt();
        const int dy = (Sin(angle) * r).ToInt();
        // One computed quadrant is mirrored into the other three.
        PutPixel(cc + dx, rc + dy, value);
        PutPixel(cc + dx, rc - dy, value);
        PutPixel(cc - dx, rc + dy, value);
        PutPixel(cc - dx, rc - dy, value);
    }
}

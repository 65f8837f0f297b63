/*
 * Draws hard-edged and shaded shapes into a Canvas of palette indices, and reworks finished
 * pictures by outlining, rusting, recolouring, mirroring, rotating and copying. The shaded round
 * shapes turn each pixel into a surface normal, pass it to Lit for a brightness in 0..1, scale
 * that between two ramp levels and let DitherShade pick the index. Pixels are tested at their
 * centres, hence the 0.5 added to coordinates throughout. No state is kept between calls, and
 * noise comes from Hash, so the same calls give the same picture. Order matters only on the
 * canvas: later shapes overwrite earlier ones, and Outline and Corrode go by what is already
 * opaque.
 */
#include "content/painter.h"

#include <algorithm>
#include <cmath>

namespace {

// The one light: from the upper left, toward the viewer.
constexpr float kLx = -0.45f, kLy = -0.6f, kLz = 0.66f;

// Holds each of 0..15 once, spread so that neighbouring cells differ widely. DitherShade turns an
// entry v into the threshold (v + 0.5) / 16, which stays strictly between 0 and 1.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Expects a unit normal. Only the light is divided by its length, so kLx, kLy and kLz may change
// without being normalised. A surface facing the viewer (0, 0, 1) gets d = 0.66, diffuse 0.48 and
// almost no shine, about 0.66 in all. Facing the light the sum is 1.25, which the clamp cuts to 1,
// while surfaces turned away keep the 0.18 of ambient light.
float Lit(float nx, float ny, float nz) {
    const float len = std::sqrt(kLx * kLx + kLy * kLy + kLz * kLz);
    const float d = (nx * kLx + ny * kLy + nz * kLz) / len;
    const float diffuse = std::max(0.0f, d);
    const float shine = std::pow(std::max(0.0f, d), 12.0f);
    return std::clamp(0.18f + 0.72f * diffuse + 0.35f * shine, 0.0f, 1.0f);
}

}  // namespace

// Unsigned arithmetic makes overflow wrap in a defined way, so negative coordinates work too. The
// low 24 bits fit a float exactly, and the result can be 0 and 1 inclusive.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// The fraction decides how many cells of the 4x4 pattern take the next shade: level 6.25 gives
// shade 7 where the matrix holds 0 to 3, four pixels in sixteen, and shade 6 elsewhere. At level
// 15 the fraction is 0, below the lowest threshold of 1/32, so shade 16 is never asked for.
uint8_t DitherShade(Ramp ramp, float level, int x, int y) {
    level = std::clamp(level, 0.0f, 15.0f);
    const int base = static_cast<int>(std::floor(level));
    const float frac = level - base;
    const float threshold = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
    return Shade(ramp, frac > threshold ? base + 1 : base);
}

void FillRect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
    // Clipped to the canvas here, so a rectangle may hang over the edge; one with its corners
    // swapped draws nothing.
    for (int y = std::max(0, y0); y <= std::min(c.h - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(c.w - 1, x1); ++x) c.Set(x, y, colour);
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, uint8_t colour) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) c.Set(x, y, colour);
        }
}

// Scanline fill with the even-odd rule: each row collects its crossings with the edges, sorts them
// and fills between pairs. Where an outline overlaps itself, the doubly covered part stays empty.
void FillPolygon(Canvas& c, const std::vector<Pt>& p, uint8_t colour) {
    if (p.size() < 3) return;
    float minY = p[0].y, maxY = p[0].y;
    for (const Pt& q : p) minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        const float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < p.size(); ++i) {
            const Pt a = p[i], b = p[(i + 1) % p.size()];
            // Each edge includes its upper end and excludes its lower one, so a vertex lying
            // exactly on the scanline is not counted twice where one edge carries on into the
            // next. Horizontal edges never pass, which also keeps b.y - a.y from being zero below.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f)); x <= static_cast<int>(std::floor(xs[i + 1] - 0.5f)); ++x)
                c.Set(x, y, colour);
    }
}

// Bresenham's line for all directions, both ends included. dy is kept negative so that one error
// term serves both axes, and a turn that steps in x and y moves diagonally. From (0, 0) to (3, 1)
// it sets (0, 0), (1, 0), (2, 1) and (3, 1).
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        c.Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void ShadedEllipse(Canvas& c, float cx, float cy, float rx, float ry, Ramp ramp, float low, float high) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d2 = dx * dx + dy * dy;
            // Besides cutting the shape, this keeps the square root below from getting a negative
            // number.
            if (d2 > 1.0f) continue;
            // The offset scaled by the radii serves as the normal's x and y, and the root supplies
            // the z that makes its length 1.
            const float l = Lit(dx, dy, std::sqrt(1.0f - d2));
            c.Set(x, y, DitherShade(ramp, low + (high - low) * l, x, y));
        }
}

// Each pixel is shaded by its offset from the nearest point of the segment a to b. r must be above
// zero, because the offsets are divided by it.
void ShadedCapsule(Canvas& c, Pt a, Pt b, float r, Ramp ramp, float low, float high) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float len2 = vx * vx + vy * vy;
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r)), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r)), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            float t = len2 > 0 ? ((px - a.x) * vx + (py - a.y) * vy) / len2 : 0.0f;
            // Clamping to the segment is what rounds the ends. If a and b coincide, t stays 0 and
            // the capsule becomes a ball.
            t = std::clamp(t, 0.0f, 1.0f);
            const float qx = a.x + vx * t, qy = a.y + vy * t;
            const float dx = (px - qx) / r, dy = (py - qy) / r;
            const float d2 = dx * dx + dy * dy;
            if (d2 > 1.0f) continue;
            const float l = Lit(dx, dy, std::sqrt(1.0f - d2));
            c.Set(x, y, DitherShade(ramp, low + (high - low) * l, x, y));
        }
}

void BevelBox(Canvas& c, int x0, int y0, int x1, int y1, Ramp ramp, int face, int bevel) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int level = face;
            const int fromLeft = x - x0, fromTop = y - y0, fromRight = x1 - x, fromBottom = y1 - y;
            // The order of these tests matters, as later ones override earlier ones: light edges,
            // then dark, then the two corners where light meets dark, which go back to the face
            // level. Shade clamps, so a face of 14 gets a light edge of 15.
            if (fromTop < bevel || fromLeft < bevel) level = face + 3;
            if (fromBottom < bevel || fromRight < bevel) level = face - 3;
            if (fromTop < bevel && fromRight < bevel) level = face;
            if (fromBottom < bevel && fromLeft < bevel) level = face;
            c.Set(x, y, Shade(ramp, level));
        }
}

// The polygon is first drawn into a scratch mask, so FillPolygon alone decides its shape, and the
// marked pixels are then shaded. The value 1 is just a marker. p must not be empty, since p[0] is
// read.
void ShadedPolygon(Canvas& c, const std::vector<Pt>& p, Ramp ramp, float top, float bottom) {
    Canvas mask(c.w, c.h);
    FillPolygon(mask, p, 1);
    float minY = p[0].y, maxY = p[0].y;
    for (const Pt& q : p) minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (mask.Get(x, y) == 1) {
                // With top 12, bottom 4 and a polygon from y = 0 to 8, row 3 has t = 3.5 / 8 and
                // level 8.5.
                const float t = maxY > minY ? (y + 0.5f - minY) / (maxY - minY) : 0.0f;
                c.Set(x, y, DitherShade(ramp, top + (bottom - top) * t, x, y));
            }
}

void Rivet(Canvas& c, int x, int y, Ramp ramp) {
    c.Set(x, y + 1, Shade(ramp, 2));
    c.Set(x + 1, y + 1, Shade(ramp, 3));
    c.Set(x + 1, y, Shade(ramp, 5));
    c.Set(x, y, Shade(ramp, 13));
}

void HazardStripes(Canvas& c, int x0, int y0, int x1, int y1, int period) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Uses canvas coordinates, not the rectangle's own, so stripes run on across adjoining
            // rectangles of equal period. With period 4, sums 0 to 3 are grey and 4 to 7 amber.
            // period must not be zero.
            const int band = ((x + y) / period) & 1;
            const bool edge = (y == y0) || (y == y1);
            const int level = band ? 10 : 2;
            c.Set(x, y, band ? Shade(kAmber, edge ? level - 3 : level) : Shade(kGrey, edge ? 1 : level));
        }
}

void Corrode(Canvas& c, int x0, int y0, int x1, int y1, float amount, int seed) {
    for (int y = std::max(0, y0); y <= std::min(c.h - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(c.w - 1, x1); ++x) {
            if (!c.Opaque(x, y)) continue;
            // Mixes noise shared by 2x2 blocks with noise for single pixels, giving clumps with
            // ragged edges. A larger amount lets more pixels through.
            const float n = Hash(x / 2, y / 2, seed) * 0.6f + Hash(x, y, seed + 1) * 0.4f;
            if (n < amount) {
                const uint8_t v = c.Get(x, y);
                // Ramps start at multiples of 16, so the low four bits are the shade. Indices from
                // 224 up count as a middle 8 instead. Steel shade 9 (index 41) with noise 0.5 then
                // loses 1 + 1 and becomes rust shade 7.
                const int level = (v < 224) ? (v & 15) : 8;
                c.Set(x, y, Shade(kRust, std::max(1, level - 1 - static_cast<int>(Hash(x, y, seed + 2) * 3))));
            }
        }
}

void Outline(Canvas& c, uint8_t colour) {
    // Results go to a copy while the tests read the original; written in place, a new outline
    // pixel would count as opaque and the outline would spread.
    std::vector<uint8_t> out = c.px;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (c.Opaque(x, y)) continue;
            if (c.Opaque(x - 1, y) || c.Opaque(x + 1, y) || c.Opaque(x, y - 1) || c.Opaque(x, y + 1))
                out[static_cast<size_t>(y) * c.w + x] = colour;
        }
    c.px = std::move(out);
}

void Recolour(Canvas& c, Ramp from, Ramp to) {
    for (uint8_t& v : c.px)
        if (v >= from && v < from + 16 && v != kClear) v = Shade(to, v - from);
}

Canvas Mirror(const Canvas& c) {
    Canvas m(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) m.Set(c.w - 1 - x, y, c.Get(x, y));
    return m;
}

// Walks the target and turns each pixel back to find its source, so no gaps appear as they would
// by pushing source pixels forward. Positive angles turn clockwise on screen, as y grows downward.
// What turns past the border is lost.
Canvas Rotate(const Canvas& c, float radians) {
    Canvas r(c.w, c.h);
    const float cx = c.w / 2.0f, cy = c.h / 2.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float sx = cs * dx + sn * dy + cx, sy = -sn * dx + cs * dy + cy;
            r.Set(x, y, c.Get(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
        }
    return r;
}

void Blit(Canvas& dst, const Canvas& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (src.Opaque(i, j)) dst.Set(x + i, y + j, src.Get(i, j));
}

void FillPinholes(Canvas& c) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (c.Opaque(x, y)) continue;
            // Filling in place cannot cascade: of two touching transparent pixels, each fails this
            // test because of the other.
            if (!c.Opaque(x - 1, y) || !c.Opaque(x + 1, y) || !c.Opaque(x, y - 1) || !c.Opaque(x, y + 1)) continue;
            // The darker of the horizontal neighbours: a hole reads as a pit.
            const uint8_t a = c.Get(x - 1, y), b = c.Get(x + 1, y);
            c.Set(x, y, (a & 15) < (b & 15) ? a : b);
        }
}

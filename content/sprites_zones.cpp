// The zones of the shipped levels: the far walls that tell them apart as a
// player climbs (the flooded pumps at the bottom, the engine works, the
// boilers, the shaft's mouth under daylight, and the outside of the tower),
// the bulkhead that hides the seam between two walls, and the things that
// belong to each zone: pumps, flywheels, gauges, decks and gantries, the
// tower's stone ledges and iron stair, clouds, the sun, pennants and the
// finish banner at the very top.
//
// Every wall is 560 by 240 and repeats vertically without a seam: whatever
// it shows is either periodic in 240 rows or lies wholly inside the picture.
//
// The far walls stay darker and duller than anything a character can stand
// on: a pipe or a beam of the far wall as light as a girder would be taken
// for one. What runs across a wall is soot-dark iron, glows are embers, the
// sky is a deep evening blue and its clouds are slate.

#include <algorithm>
#include <cmath>
#include <string>

#include "content/painter.h"
#include "content/sprites.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kWallW = 560, kWallH = 240;

std::string Num(const char* base, int k) { return std::string(base) + std::to_string(k); }

float Clamp(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

// Plates of a wall: w x h cells with a lit top-left edge and a dark
// bottom-right one; the ramp and brightness of a cell come from `pick`.
template <typename Pick>
void Plates(Canvas& c, int cellW, int cellH, int seed, Pick pick) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const int cx = x / cellW, cy = y / cellH, px = x % cellW, py = y % cellH;
            Ramp ramp = kSteel;
            float level = pick(cx, cy, ramp);
            level += 0.5f * (Hash(x / 2, y / 2, seed) - 0.5f);
            if (px < 1 || py < 1) level += 1.2f;
            if (px >= cellW - 1 || py >= cellH - 1) level -= 1.3f;
            c.Set(x, y, DitherShade(ramp, Clamp(level, 0.4f, 7.5f), x, y));
        }
}

// A round pipe running across (horizontal) or up (vertical) the wall.
void WallPipe(Canvas& c, bool vertical, int at, int from, int to, int radius, Ramp ramp, float bright) {
    for (int t = from; t <= to; ++t)
        for (int d = -radius; d <= radius; ++d) {
            const float u = static_cast<float>(d) / radius;
            const float lit = std::sqrt(std::max(0.0f, 1 - u * u)) * (1 - 0.45f * u);
            const int x = vertical ? at + d : t, y = vertical ? t : at + d;
            c.Set(x, y, DitherShade(ramp, 0.6f + bright * lit, x, y));
        }
}

// The flooded pumps: green-stained concrete with the tide lines of old
// floods, big intake grilles and the flood's wavering light on the wall.
Canvas FloodedWall() {
    Canvas c(kWallW, kWallH);
    Plates(c, 112, 80, 7, [](int cx, int cy, Ramp& ramp) {
        const float pick = Hash(cx, cy, 71);
        ramp = pick < 0.6f ? kMurk : kMoss;
        return 1.8f + 1.2f * pick;
    });
    // Caustics: the light of the water below, a net of thin wavy threads
    // where two ripple fields cross zero.
    for (int y = 0; y < kWallH; ++y)
        for (int x = 0; x < kWallW; ++x) {
            const float v = std::sin(x * 0.08f + 2 * std::sin(y * 2 * kPi / kWallH * 3)) +
                            std::sin(y * 2 * kPi / kWallH * 5 + 2 * std::sin(x * 0.05f));
            if (std::fabs(v) < 0.07f && Hash(x, y, 5) < 0.8f) c.Set(x, y, Shade(kMurk, 5));
        }
    // Tide lines: thin dark bands of silt.
    for (int line : {36, 118, 190})
        for (int x = 0; x < kWallW; ++x) {
            const int y = line + static_cast<int>(2 * std::sin(x * 0.05f + line));
            c.Set(x, y, Shade(kMoss, 1));
            if (Hash(x, line, 3) < 0.5f) c.Set(x, y + 1, Shade(kMoss, 2));
        }
    // Two intake grilles with their rims.
    for (int gx : {140, 420}) {
        ShadedEllipse(c, gx, 120, 46, 46, kSteel, 1, 5);
        FillEllipse(c, gx, 120, 38, 38, Shade(kGrey, 1));
        for (int bar = -32; bar <= 32; bar += 8)
            for (int y = 120 - 36; y <= 120 + 36; ++y)
                if ((bar * bar + (y - 120) * (y - 120)) < 37 * 37) {
                    c.Set(gx + bar, y, Shade(kSteel, 4));
                    c.Set(gx + bar + 1, y, Shade(kSteel, 2));
                }
        for (int a = 0; a < 12; ++a) Rivet(c, gx + static_cast<int>(std::cos(a * kPi / 6) * 42), 120 + static_cast<int>(std::sin(a * kPi / 6) * 42), kSteel);
    }
    // A riser at each side, running the wall's full height.
    WallPipe(c, true, 30, 0, kWallH - 1, 10, kMoss, 3.5f);
    WallPipe(c, true, 530, 0, kWallH - 1, 10, kMoss, 3.5f);
    return c;
}

// A gear of `teeth` teeth, `r` to the root of the teeth, turned by `turn`.
void Gear(Canvas& c, float cx, float cy, float r, int teeth, float turn, Ramp ramp, float low, float high) {
    const float outer = r + r * 0.16f;
    for (int y = static_cast<int>(cy - outer - 1); y <= static_cast<int>(cy + outer + 1); ++y)
        for (int x = static_cast<int>(cx - outer - 1); x <= static_cast<int>(cx + outer + 1); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx) - turn;
            const float tooth = std::cos(a * teeth) > 0.1f ? outer : r;
            if (d > tooth) continue;
            if (d > r * 0.45f && d < r * 0.8f && std::cos(a * 5) > 0.55f) continue;  // spoke gaps
            const float lit = 0.5f + 0.5f * (-(dx + dy) / std::max(1.0f, d)) * 0.7f;
            c.Set(x, y, DitherShade(ramp, low + (high - low) * Clamp(lit + (d > r * 0.9f ? 0.2f : 0), 0, 1), x, y));
        }
    ShadedEllipse(c, cx, cy, r * 0.2f, r * 0.2f, ramp, low + 1, high);
}

// The engine works: dark steel plates, a huge gear half seen behind them
// and amber warning bands.
Canvas WorksWall() {
    Canvas c(kWallW, kWallH);
    Plates(c, 70, 120, 9, [](int cx, int cy, Ramp& ramp) {
        const float pick = Hash(cx, cy, 91);
        ramp = kSteel;
        return 1.4f + 1.6f * pick;
    });
    Gear(c, 280, 120, 86, 14, 0.1f, kSteel, 0.8f, 3.2f);
    for (int y = 0; y < kWallH; y += 120) {
        for (int yy = y + 100; yy < y + 108; ++yy)
            for (int x = 0; x < kWallW; ++x)
                c.Set(x, yy, ((x + yy) / 8) & 1 ? Shade(kAmber, 2) : Shade(kGrey, 2));
        for (int x = 10; x < kWallW; x += 35) Rivet(c, x, y + 4, kSteel);
    }
    WallPipe(c, false, 40, 0, kWallW - 1, 7, kSteel, 1.6f);
    WallPipe(c, true, 60, 0, kWallH - 1, 8, kSteel, 3.0f);
    WallPipe(c, true, 500, 0, kWallH - 1, 8, kSteel, 3.0f);
    return c;
}

// The boilers: soot-dark brick with glowing fireboxes and copper pipes.
Canvas BoilerWall() {
    Canvas c(kWallW, kWallH);
    for (int y = 0; y < kWallH; ++y)
        for (int x = 0; x < kWallW; ++x) {
            const int row = y / 12, shift = (row & 1) * 14;
            const int bx = (x + shift) / 28, px = (x + shift) % 28, py = y % 12;
            float level = 1.3f + 1.2f * Hash(bx, row, 13) + 0.5f * (Hash(x / 2, y / 2, 14) - 0.5f);
            if (px == 0 || py == 0) level = 0.5f;
            // Soot-dark brick: grey, brown and rust, a few still red.
            const float pick = Hash(bx, row, 15);
            c.Set(x, y, DitherShade(pick < 0.1f ? kRed : pick < 0.45f ? kGrey : pick < 0.7f ? kWood : kRust, Clamp(level - 0.7f, 0.3f, 4), x, y));
        }
    // Two fireboxes: iron doors whose embers glow dimly through thin seams.
    for (int fx : {150, 410}) {
        BevelBox(c, fx - 44, 120, fx + 44, 200, kGrey, 2, 1);
        for (int y = 150; y < 196; ++y)
            for (int x = fx - 36; x <= fx + 36; ++x) {
                const float glow = 1 - std::fabs(x - fx) / 40.0f;
                if ((y - 150) % 9 < 2) c.Set(x, y, DitherShade(kOrange, 1 + 4 * glow + 1.5f * Hash(x, y, 2), x, y));
            }
        FillRect(c, fx - 40, 126, fx + 40, 140, Shade(kGrey, 1));
        for (int x = fx - 36; x <= fx + 36; x += 9) Rivet(c, x, 133, kGrey);
        WallPipe(c, true, fx, 0, 119, 9, kRust, 1.8f);
    }
    WallPipe(c, false, 60, 0, kWallW - 1, 6, kGrey, 1.6f);
    return c;
}

// Sky: daylight blue with drifting cloud banks, lighter toward the top of
// the picture's period so each repeat reads as a little more open air.
Canvas SkyWall(int seed) {
    Canvas c(kWallW, kWallH);
    for (int y = 0; y < kWallH; ++y)
        for (int x = 0; x < kWallW; ++x) c.Set(x, y, DitherShade(kBlue, 5.6f + 0.4f * std::sin(y * 2 * kPi / kWallH), x, y));
    for (int k = 0; k < 3; ++k) {
        const float cx = 40 + Hash(k, 1, seed) * 480, cy = 30 + Hash(k, 2, seed) * 180;
        for (int p = 0; p < 7; ++p) {
            const float px = cx + (p - 3) * 14 + Hash(k, p, seed + 1) * 8, py = cy + Hash(p, k, seed + 2) * 8 - 4;
            const float r = 10 + 8 * std::cos((p - 3) * 0.45f);
            for (int y = static_cast<int>(py - r); y <= static_cast<int>(py + r); ++y)
                for (int x = static_cast<int>(px - r * 1.4f); x <= static_cast<int>(px + r * 1.4f); ++x) {
                    const float dx = (x - px) / (r * 1.4f), dy = (y - py) / r;
                    if (dx * dx + dy * dy > 1 || y < 0 || y >= kWallH) continue;
                    c.Set(x, y, DitherShade(kSteel, 5.4f - 1.0f * dy + 0.5f * Hash(x, y, 4), x, y));
                }
        }
    }
    return c;
}

// The shaft's mouth: the last rivets of the shaft's walls at the sides and
// the open sky between them.
Canvas MouthWall() {
    Canvas c = SkyWall(17);
    for (int y = 0; y < kWallH; ++y)
        for (int x = 0; x < kWallW; ++x) {
            const int edge = std::min(x, kWallW - 1 - x);
            const int depth = 60 - y / 4;  // the walls taper off upward
            if (edge < depth) c.Set(x, y, DitherShade(kSteel, 1.5f + 2.0f * edge / std::max(1, depth) + Hash(x / 2, y / 2, 6), x, y));
        }
    return c;
}

// The tower seen from outside: sky at both sides and the masonry column in
// the middle where the ledges are, with narrow windows.
Canvas TowerWall(bool iron) {
    Canvas c = SkyWall(iron ? 29 : 23);
    const int left = 130, right = 430;
    for (int y = 0; y < kWallH; ++y)
        for (int x = left; x <= right; ++x) {
            if (iron) {
                // An open iron frame far behind the ledges: thin posts, ties
                // and bracing in the sky's own dark blue, a silhouette that
                // nobody takes for something to climb.
                const int lx = x - left;
                const bool post = lx < 5 || lx > 295 || std::abs(lx - 150) < 2;
                const bool tie = y % 120 < 3;
                const int u = (lx % 150), v = y % 120;
                const bool brace = std::abs(u * 120 / 150 - v) < 2 || std::abs((150 - u) * 120 / 150 - v) < 2;
                if (post || tie || brace) c.Set(x, y, DitherShade(kBlue, 2.6f + (post ? 0.6f : 0.0f) + 0.5f * Hash(x, y, 3), x, y));
                continue;
            }
            const int row = y / 16, shift = (row & 1) * 20;
            const int px = (x - left + shift) % 40, py = y % 16;
            float level = 2.4f + 1.1f * Hash((x - left + shift) / 40, row, 33) + 0.6f * (Hash(x / 2, y / 2, 34) - 0.5f);
            level -= 2.0f * std::pow(std::fabs(x - 280.0f) / 150.0f, 3.0f);  // round tower: darker at its flanks
            if (px == 0 || py == 0) level -= 1.6f;
            c.Set(x, y, DitherShade(kWood, Clamp(level, 0.5f, 7), x, y));
        }
    if (!iron)
        for (int wx : {200, 360}) {
            FillRect(c, wx - 7, 60, wx + 7, 130, Shade(kGrey, 1));
            FillEllipse(c, wx, 60, 7, 7, Shade(kGrey, 1));
            FillRect(c, wx - 7, 131, wx + 7, 134, Shade(kWood, 8));
            for (int y = 62; y < 128; y += 2) c.Set(wx, y, Shade(kAmber, 6));  // a lamp inside
        }
    return c;
}

// The bulkhead: a heavy beam across the far wall where one zone meets the
// next, so the change of wall is a joint and not a cut.
Canvas Bulkhead() {
    // Dark and dull like the walls it joins: a band across the whole shaft
    // as light as a girder would be taken for a floor.
    Canvas c(kWallW, 28);
    BevelBox(c, 0, 0, kWallW - 1, 27, kSteel, 2, 1);
    HazardStripes(c, 0, 8, kWallW - 1, 19, 6);
    for (int y = 8; y <= 19; ++y)
        for (int x = 0; x < kWallW; ++x) {
            const uint8_t p = c.Get(x, y);
            c.Set(x, y, p >= kAmber && p < kAmber + 16 ? Shade(kAmber, 2) : Shade(kGrey, 1));
        }
    for (int x = 8; x < kWallW; x += 24) {
        Rivet(c, x, 3, kSteel);
        Rivet(c, x, 24, kSteel);
    }
    return c;
}

// A pump: a housing on a plinth, its flywheel turning (frame k of 4).
Canvas Pump(int k) {
    Canvas c(80, 72);
    BevelBox(c, 4, 62, 75, 71, kSteel, 5);
    for (int x = 8; x < 74; x += 10) Rivet(c, x, 66, kSteel);
    // The housing, painted pump green.
    for (int y = 18; y < 62; ++y)
        for (int x = 30; x < 72; ++x) {
            const float u = (x - 51) / 21.0f;
            c.Set(x, y, DitherShade(kMoss, 4 + 5 * std::sqrt(std::max(0.0f, 1 - u * u)) * (1 - 0.4f * u), x, y));
        }
    FillEllipse(c, 51, 18, 21, 8, Shade(kMoss, 9));
    BevelBox(c, 40, 4, 62, 12, kSteel, 8);
    FillRect(c, 48, 12, 54, 18, Shade(kSteel, 6));
    // Its outlet pipe down into the plinth.
    for (int y = 30; y < 62; ++y)
        for (int x = 72; x < 78; ++x) c.Set(x, y, DitherShade(kRust, 3 + 4 * (1 - std::fabs(x - 74.5f) / 3), x, y));
    // The flywheel with its crank.
    const float turn = k * kPi / 8;
    Gear(c, 18, 40, 14, 8, turn, kRust, 2, 10);
    ShadedCapsule(c, {18, 40}, {18 + std::cos(turn) * 9, 40 + std::sin(turn) * 9}, 1.5f, kSteel, 6, 14);
    FillRect(c, 30, 38, 32, 42, Shade(kSteel, 8));
    // A lamp that says it runs.
    FillEllipse(c, 60, 28, 3, 3, k % 2 ? Shade(kGreen, 14) : Shade(kGreen, 9));
    Corrode(c, 30, 18, 71, 61, 0.1f, 4);
    Outline(c, Shade(kGrey, 1));
    FillPinholes(c);
    return c;
}

// A pressure gauge whose needle trembles (frame k of 3). Its rim is grey
// steel: a coloured ring is what the pick-ups wear.
Canvas Gauge(int k) {
    Canvas c(28, 28);
    ShadedEllipse(c, 14, 14, 13, 13, kSteel, 3, 10);
    FillEllipse(c, 14, 14, 10, 10, Shade(kGrey, 14));
    for (int t = 0; t < 9; ++t) {
        const float a = kPi * (0.8f + 1.4f * t / 8);
        c.Set(14 + static_cast<int>(std::cos(a) * 8.5f), 14 + static_cast<int>(std::sin(a) * 8.5f), Shade(kGrey, 3));
    }
    FillRect(c, 17, 17, 21, 18, Shade(kRed, 8));  // the red zone
    const float a = kPi * (1.55f + 0.08f * k);
    DrawLine(c, 14, 14, 14 + static_cast<int>(std::lround(std::cos(a) * 8)), 14 + static_cast<int>(std::lround(std::sin(a) * 8)), Shade(kRed, 6));
    FillEllipse(c, 14, 14, 1.5f, 1.5f, Shade(kGrey, 2));
    Outline(c, Shade(kGrey, 1));
    return c;
}

// A flywheel on the far wall of the works (frame k of 4: a quarter tooth).
Canvas Flywheel(int k) {
    Canvas c(124, 124);
    Gear(c, 62, 62, 52, 12, k * kPi / 24, kSteel, 1.2f, 4.2f);
    return c;
}

Canvas Cloud(int seed) {
    Canvas c(128, 44);
    for (int p = 0; p < 6; ++p) {
        const float px = 20 + p * 17 + Hash(p, 0, seed) * 6, py = 26 - Hash(p, 1, seed) * 8;
        const float r = 11 + 7 * std::cos((p - 2.5f) * 0.5f);
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 128; ++x) {
                const float dx = (x - px) / (r * 1.3f), dy = (y - py) / r;
                if (dx * dx + dy * dy <= 1) c.Set(x, y, DitherShade(kSteel, 5.5f - 1.0f * dy, x, y));
            }
    }
    for (int x = 0; x < 128; ++x) FillRect(c, x, 36, x, 43, kClear);  // a flat base
    FillPinholes(c);
    return c;
}

Canvas Sun() {
    Canvas c(88, 88);
    for (int r = 0; r < 12; ++r) {
        const float a = r * kPi / 6;
        FillPolygon(c, {{44 + std::cos(a - 0.12f) * 26, 44 + std::sin(a - 0.12f) * 26}, {44 + std::cos(a) * 43, 44 + std::sin(a) * 43},
                        {44 + std::cos(a + 0.12f) * 26, 44 + std::sin(a + 0.12f) * 26}}, Shade(kAmber, 13));
    }
    for (int y = 0; y < 88; ++y)
        for (int x = 0; x < 88; ++x) {
            const float d = std::hypot(x + 0.5f - 44, y + 0.5f - 44);
            if (d < 27) c.Set(x, y, DitherShade(kAmber, 15 - 2.5f * d / 27, x, y));
        }
    return c;
}

// A pennant on a pole, waving (frame k of 4).
Canvas Pennant(int k) {
    Canvas c(40, 56);
    FillRect(c, 3, 2, 4, 55, Shade(kSteel, 12));
    FillRect(c, 5, 2, 5, 55, Shade(kSteel, 6));
    ShadedEllipse(c, 4, 2, 2.5f, 2.5f, kAmber, 8, 15);
    for (int x = 6; x < 38; ++x) {
        const float wave = 3 * std::sin(x * 0.22f - k * kPi / 2) * (x - 6) / 32.0f;
        const float half = 9 * (1 - (x - 6) / 34.0f);
        for (int y = static_cast<int>(14 - half + wave); y <= static_cast<int>(14 + half + wave); ++y) {
            const bool stripe = ((y - static_cast<int>(wave)) / 4) % 2;
            c.Set(x, y, stripe ? Shade(kRed, 9 + (x % 8 < 4)) : Shade(kGrey, 14));
        }
    }
    Outline(c, Shade(kGrey, 1));
    FillPinholes(c);
    return c;
}

// The finish: a chequered banner between two posts, with lamps, strung
// across the top of the shaft.
Canvas FinishBanner() {
    Canvas c(480, 56);
    for (int post : {0, 468}) {
        BevelBox(c, post, 0, post + 11, 55, kSteel, 8);
        for (int y = 4; y < 56; y += 10) Rivet(c, post + 6, y, kSteel);
    }
    for (int y = 8; y < 40; ++y)
        for (int x = 12; x < 468; ++x) {
            const int sag = static_cast<int>(4 * std::sin((x - 12) * kPi / 456));
            const int yy = y + sag;
            const bool check = (((x - 12) / 12) + ((y - 8) / 8)) % 2;
            c.Set(x, yy, check ? Shade(kGrey, 1) : Shade(kGrey, 15));
        }
    for (int x = 24; x < 460; x += 36) {
        const int sag = static_cast<int>(4 * std::sin((x - 12) * kPi / 456));
        ShadedEllipse(c, x, 44 + sag, 3, 3, kAmber, 10, 15);
    }
    Outline(c, Shade(kGrey, 1));
    FillPinholes(c);
    return c;
}

// A deck of concrete slabs on a steel edge, green with the flood's growth.
Canvas Deck(int w, int seed) {
    Canvas c(w, 16);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < w; ++x) {
            float level = 6.5f - 0.25f * y + 1.2f * Hash(x / 2, y / 2, seed);
            if (x % 32 == 0) level -= 2.5f;
            c.Set(x, y, DitherShade(kGrey, level, x, y));
        }
    BevelBox(c, 0, 12, w - 1, 15, kSteel, 6);
    for (int x = 0; x < w; ++x) {
        const int drip = static_cast<int>(Hash(x, 1, seed) * 6);
        for (int y = 6; y < 6 + drip && y < 12; ++y) c.Set(x, y, Shade(kMoss, 5 + drip / 2));
        if (Hash(x, 2, seed) < 0.4f) c.Set(x, 1, Shade(kMoss, 8));
    }
    FillRect(c, 0, 0, w - 1, 0, Shade(kMoss, 11));
    return c;
}

// A gantry of white and red painted steel, for the open air at the top.
Canvas Gantry(int w) {
    Canvas c(w, 14);
    BevelBox(c, 0, 0, w - 1, 3, kGrey, 13);
    BevelBox(c, 0, 10, w - 1, 13, kGrey, 12);
    for (int x = 0; x < w; ++x)
        for (int y = 4; y < 10; ++y) {
            const int u = x % 16;
            if (std::abs(u - (y - 4) * 16 / 6) < 2 || std::abs((16 - u) - (y - 4) * 16 / 6) < 2) c.Set(x, y, Shade(kRed, 8));
        }
    for (int x = 0; x < w; x += 16) FillRect(c, x, 4, x + 1, 9, Shade(kGrey, 9));
    for (int x = 0; x < w; ++x)
        if ((x / 8) % 2) FillRect(c, x, 1, x, 2, Shade(kRed, 9));
    FillRect(c, 0, 0, w - 1, 0, Shade(kGrey, 15));
    Outline(c, Shade(kGrey, 2));
    FillPinholes(c);
    return c;
}

// A stone ledge of the tower: dressed blocks with a worn, lit top.
Canvas Ledge(int w, int seed) {
    Canvas c(w, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < w; ++x) {
            float level = 10 - 0.35f * y + 1.5f * Hash(x / 3, y / 3, seed);
            if ((x + (y > 7 ? 12 : 0)) % 24 == 0 || y == 8) level -= 3.0f;
            c.Set(x, y, DitherShade(kGrey, level, x, y));
        }
    FillRect(c, 0, 0, w - 1, 0, Shade(kGrey, 14));
    Outline(c, Shade(kGrey, 1));
    return c;
}

// The tower's iron stair: steep treads between two stringers, in a cage.
Canvas IronStair(int h) {
    Canvas c(26, h);
    for (int y = 0; y < h; ++y) {
        c.Set(1, y, Shade(kSteel, 10));
        c.Set(2, y, Shade(kSteel, 5));
        c.Set(23, y, Shade(kSteel, 10));
        c.Set(24, y, Shade(kSteel, 5));
    }
    for (int y = 3; y < h - 2; y += 10) {
        const bool left = (y / 10) % 2;
        FillPolygon(c, {{3, static_cast<float>(y)}, {23, static_cast<float>(y + (left ? 4 : -2))}, {23, static_cast<float>(y + (left ? 6 : 0))}, {3, static_cast<float>(y + 2)}}, Shade(kSteel, 9));
        DrawLine(c, 3, y + 3, 22, y + (left ? 7 : 1), Shade(kSteel, 3));
    }
    for (int y = 0; y < h; y += 30) FillRect(c, 0, y, 25, y + 1, Shade(kRust, 6));
    Corrode(c, 0, 0, 25, h - 1, 0.1f, h);
    Outline(c, Shade(kGrey, 1));
    return c;
}

}  // namespace

void PaintZones(DataFolder& out) {
    out.Image("BG_FLOODED", FloodedWall());
    out.Image("BG_WORKS", WorksWall());
    out.Image("BG_BOILERS", BoilerWall());
    out.Image("BG_MOUTH", MouthWall());
    out.Image("BG_SKY", SkyWall(11));
    out.Image("BG_TOWER", TowerWall(false));
    out.Image("BG_TOWER_IRON", TowerWall(true));
    out.Image("BG_BULKHEAD", Bulkhead());
    for (int k = 0; k < 4; ++k) out.Image(Num("BG_FLYWHEEL", k + 1), Flywheel(k));
    out.Image("BG_CLOUD1", Cloud(1));
    out.Image("BG_CLOUD2", Cloud(2));
    out.Image("BG_SUN", Sun());
    for (int k = 0; k < 4; ++k) out.Image(Num("PUMP", k + 1), Pump(k));
    for (int k = 0; k < 3; ++k) out.Image(Num("GAUGE", k + 1), Gauge(k));
    for (int k = 0; k < 4; ++k) out.Image(Num("PENNANT", k + 1), Pennant(k));
    out.Image("FINISH", FinishBanner());
    for (int w : {160, 256}) out.Image(Num("DECK", w), Deck(w, w));
    for (int w : {96, 160}) out.Image(Num("GANTRY", w), Gantry(w));
    for (int w : {64, 112}) out.Image(Num("LEDGE", w), Ledge(w, w));
    out.Image("STAIR120", IronStair(124));
}

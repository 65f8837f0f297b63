/*
 * Paints one 320 x 240 picture from back to front on a single Canvas, then writes it to disk as a
 * bitmap. WriteSplash owns the canvas and passes it by reference to each painter, so later
 * painters cover earlier ones and the order of the calls is part of the picture. The bubble in
 * Diver also reads the canvas, tinting what it finds, so the wall and the pipe must be painted
 * before it. Title builds its text from the glyph table, and a character missing there becomes a
 * gap.
 */
#include "content/splash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "content/bmp_writer.h"
#include "content/painter.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
// The mean height of the surface; Water lets the crest sway up to three rows above or below it.
constexpr int kWaterLine = 196;

// Block letters five cells wide and seven high, one string per row.
struct Glyph {
    char letter;
    const char* rows[7];
};
// Holds just the thirteen letters the two titles use. A title with a new letter needs its glyph
// added here first.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
};

// A linear scan; null means the table has no such letter, and the caller has to test for it.
const Glyph* FindGlyph(char letter) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.letter == letter) return &glyph;
    return nullptr;
}

// The wall of the shaft: steel and green plates with seams and rivets, lit
// from the flood below.
void Wall(Canvas& c) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Position inside a plate of 64 x 80 pixels. The shift by 20 puts the plate tops at
            // rows 60, 140 and 220, where the seam loop below draws its lines.
            const int px = x % 64, py = (y + 20) % 80;
            // Hashes the plate's index, not the pixel's, so a whole plate gets one ramp.
            const float pick = Hash(x / 64, (y + 20) / 80, 77);
            const Ramp ramp = pick < 0.45f ? kSteel : pick < 0.85f ? kMurk : kRust;
            // Two gradients add up: 2.2 levels over the picture's height, brighter towards the
            // flood, and 0.6 within a plate, brighter at its top. Row 0 has py = 20 and so starts
            // at 1.4 + 0 + 0.45 = 1.85.
            float level = 1.4f + 2.2f * (static_cast<float>(y) / kHeight) + 0.6f * (1.0f - py / 80.0f);
            level += 0.5f * (Hash(x / 2, y / 2, 5) - 0.5f);
            if (px < 2 || py < 2) level += 1.2f;
            if (px > 61 || py > 77) level -= 1.2f;
            c.Set(x, y, DitherShade(ramp, std::clamp(level, 0.5f, 6.5f), x, y));
        }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; x += 64) c.Set(x, y, Shade(kGrey, 1));
    for (int y = 60; y < kHeight; y += 80) FillRect(c, 0, y, kWidth - 1, y, Shade(kGrey, 1));
    // Rivet rows lie five pixels below the seams. The test drops rivets too near a plate's side: x
    // = 66 gives 66 % 64 = 2 and is skipped.
    for (int y = 65; y < kHeight; y += 80)
        for (int x = 6; x < kWidth; x += 12)
            if (x % 64 > 3 && x % 64 < 61) Rivet(c, x, y, kSteel);
}

// The rusty risers at both sides, and a pipe across.
void Risers(Canvas& c) {
    for (int riser : {14, 305}) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = riser - 8; x <= riser + 8; ++x) {
                // u runs from -1 to 1 across the riser, and sqrt(1 - u * u) is the profile of a
                // round bar. The centre gets level 9, the edges 2, and past u = 0.3 the shadow
                // side is cut to 0.7: u = 0.5 gives about 6.2.
                const float u = (x - riser) / 8.0f;
                const float level = 2.0f + 7.0f * std::sqrt(std::max(0.0f, 1.0f - u * u)) * (u < 0.3f ? 1.0f : 0.7f);
                c.Set(x, y, DitherShade(kRust, level + Hash(x, y, 9) - 0.5f, x, y));
            }
        for (int y = 8; y < kHeight; y += 40) BevelBox(c, riser - 10, y, riser + 10, y + 4, kRust, 6);
    }
    for (int x = 24; x < 296; ++x)
        for (int y = 150; y <= 159; ++y) {
            const float v = (y - 154.5f) / 5.0f;
            c.Set(x, y, DitherShade(kSteel, 1.5f + 6.0f * std::sqrt(std::max(0.0f, 1.0f - v * v)) * (v < 0.2f ? 1.0f : 0.6f), x, y));
        }
    for (int x = 60; x < 296; x += 70) BevelBox(c, x, 148, x + 5, 161, kSteel, 5);
}

// A girder with hazard paint at its front edge.
void Girder(Canvas& c, int x0, int x1, int y) {
    BevelBox(c, x0, y, x1, y + 9, kRust, 7);
    for (int x = x0 + 3; x < x1 - 3; x += 10) {
        DrawLine(c, x, y + 8, x + 5, y + 2, Shade(kRust, 3));
        DrawLine(c, x + 5, y + 2, x + 10, y + 8, Shade(kRust, 3));
    }
    HazardStripes(c, x0 + 1, y + 10, x1 - 1, y + 12, 6);
    // Runs after the stripes so that it works on the hazard paint as well as on the steel.
    Corrode(c, x0, y, x1, y + 12, 0.25f, x0 + y);
    for (int x = x0 + 1; x < x1; ++x) c.Set(x, y + 13, Shade(kGrey, 1));  // its shadow on the wall
}

// The flood: murky green water with a lighter crest and rising bubbles.
void Water(Canvas& c) {
    for (int x = 0; x < kWidth; ++x) {
        // Two sines of different length, with heights 2 and 1, keep the crest from looking
        // regular.
        const int crest = kWaterLine + static_cast<int>(std::lround(2.0 * std::sin(x * 0.11) + std::sin(x * 0.037 + 1.0)));
        for (int y = crest; y < kHeight; ++y) {
            const float depth = static_cast<float>(y - crest) / (kHeight - kWaterLine);
            // The top two rows form the bright crest. Below, the level falls from 7.5 towards 2;
            // 22 rows down, depth is 0.5 and the level 4.75.
            float level = (y - crest < 2) ? 11.0f : 7.5f - 5.5f * depth;
            level += 0.8f * (Hash(x / 3, y, 13) - 0.5f);
            c.Set(x, y, DitherShade(kMurk, level, x, y));
        }
    }
    for (int k = 0; k < 14; ++k) {
        // The second argument of Hash, 1 to 3, separates x, y and radius, so one seed serves all
        // three.
        const float x = 30 + Hash(k, 1, 21) * 260, y = kWaterLine + 8 + Hash(k, 2, 21) * 30;
        const float r = 1.0f + Hash(k, 3, 21) * 2.0f;
        FillEllipse(c, x, y, r, r, Shade(kMurk, 12));
        c.Set(static_cast<int>(x - r * 0.4f), static_cast<int>(y - r * 0.4f), Shade(kLight, 14));
    }
}

// A diver in a red pressure suit, rising inside a bubble.
void Diver(Canvas& c, float cx, float cy) {
    const float r = 27.0f;
    // The bubble: a thin bright rim with the wall seen through it.
    for (int y = static_cast<int>(cy - r - 2); y <= static_cast<int>(cy + r + 2); ++y)
        for (int x = static_cast<int>(cx - r - 2); x <= static_cast<int>(cx + r + 2); ++x) {
            // Measured from the pixel's centre, hence the 0.5, which keeps the ring even on all
            // sides.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= r && d > r - 2.0f) c.Set(x, y, Shade(kCyan, d > r - 1.0f ? 11 : 14));
            else if (d <= r - 2.0f && c.Get(x, y) != kClear && ((x + y) & 1) == 0)
                c.Set(x, y, Shade(kCyan, 4 + static_cast<int>(4.0f * (1.0f - d / r))));
        }
    FillEllipse(c, cx - r * 0.45f, cy - r * 0.5f, 4.0f, 3.0f, Shade(kLight, 15));
    // The figure: legs, body with jetpack, arms, helmet with visor.
    ShadedCapsule(c, {cx - 4, cy + 6}, {cx - 7, cy + 17}, 3.0f, kRed, 3, 11);
    ShadedCapsule(c, {cx + 4, cy + 6}, {cx + 6, cy + 16}, 3.0f, kRed, 3, 11);
    // The jetpack comes before the body, whose left edge then overlaps it.
    BevelBox(c, static_cast<int>(cx - 12), static_cast<int>(cy - 6), static_cast<int>(cx - 7), static_cast<int>(cy + 6), kSteel, 8);
    ShadedEllipse(c, cx, cy, 8.0f, 10.0f, kRed, 3, 12);
    ShadedCapsule(c, {cx + 6, cy - 4}, {cx + 13, cy - 12}, 2.5f, kRed, 4, 12);
    ShadedCapsule(c, {cx - 6, cy - 3}, {cx - 11, cy + 4}, 2.5f, kRed, 4, 12);
    ShadedEllipse(c, cx + 1, cy - 14, 7.0f, 7.0f, kAmber, 4, 13);
    ShadedEllipse(c, cx + 3, cy - 14, 4.0f, 3.0f, kCyan, 5, 15);
    FillRect(c, static_cast<int>(cx - 7), static_cast<int>(cy + 1), static_cast<int>(cx + 7), static_cast<int>(cy + 2), Shade(kAmber, 9));
}

// The name in block letters: each cell a bevelled amber tile on a dark
// drop shadow.
void Title(Canvas& c, const char* text, int y, int cell) {
    const int advance = 6 * cell;
    // Each letter takes five cells plus one of gap, and the last gap is taken off again for
    // centring. "KROMBIT" with cell 5 is 7 * 30 - 5 = 205 wide and starts at x = 57.
    const int width = static_cast<int>(std::strlen(text)) * advance - cell;
    int x = (kWidth - width) / 2;
    for (const char* p = text; *p; ++p, x += advance) {
        const Glyph* glyph = FindGlyph(*p);
        // The loop header still moves x on, so an unknown letter leaves an empty space.
        if (!glyph) continue;
        // All shadows of a letter go down before its tiles; in a single pass a shadow would darken
        // the neighbouring tile already drawn.
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column) {
                if (glyph->rows[row][column] != '#') continue;
                const int x0 = x + column * cell, y0 = y + row * cell;
                FillRect(c, x0 + 2, y0 + 2, x0 + cell + 1, y0 + cell + 1, Shade(kGrey, 0));
            }
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column) {
                if (glyph->rows[row][column] != '#') continue;
                const int x0 = x + column * cell, y0 = y + row * cell;
                // Integer division darkens the tiles in pairs of rows: 10, 10, 9, 9, 8, 8, 7 from
                // top to bottom.
                BevelBox(c, x0, y0, x0 + cell - 1, y0 + cell - 1, kAmber, 10 - row / 2);
            }
    }
}

}  // namespace

bool WriteSplash(const std::filesystem::path& root, const std::array<Rgb, 256>& palette) {
    Canvas c(kWidth, kHeight);
    Wall(c);
    Risers(c);
    Girder(c, 26, 128, 118);
    Girder(c, 196, 294, 86);
    Diver(c, 214, 160);
    Water(c);
    Title(c, "KROMBIT", 10, 5);
    // With its shadow the first title ends at row 46 and this one at row 81, clear of the right
    // girder at 86.
    Title(c, "QUORVANE", 52, 4);
    // A frame of dark steel around it all.
    for (int x = 0; x < kWidth; ++x) c.Set(x, 0, Shade(kGrey, 1)), c.Set(x, kHeight - 1, Shade(kGrey, 1));
    for (int y = 0; y < kHeight; ++y) c.Set(0, y, Shade(kGrey, 1)), c.Set(kWidth - 1, y, Shade(kGrey, 1));
    const std::filesystem::path path = root / "SPLASH.BMP";
    if (WriteBmp(path.c_str(), c, palette)) return true;
    std::fprintf(stderr, "krombit-content: cannot write %s\n", path.c_str());
    return false;
}

// The shaft itself: the repeating background wall ("BACKGR"), the two side
// panels ("AMBIENT1", "AMBIENT2"), background and foreground scenery,
// dripping pipes and the in-game pointer.

#include <algorithm>
#include <cmath>
#include <string>

#include "content/painter.h"
#include "content/sprites.h"

namespace {

constexpr float kPi = 3.14159265f;

std::string Num(const char* base, int k) { return std::string(base) + std::to_string(k); }

// The wall: riveted plates, seams, two big risers and a murky green light
// that comes up from the flood in the middle of the shaft. Every feature
// repeats with a period that divides the picture's height, so the picture
// tiles vertically without a seam.
Canvas Background() {
    const int w = 560, h = 480;
    Canvas c(w, h);
    // A patchwork of plates, 80 wide and 120 high: most bare steel, some
    // painted in the shaft's green, a few gone to rust. The choice depends
    // on the plate's place within the picture, so the pattern repeats with it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int plateX = x / 80, plateY = y / 120, px = x % 80, py = y % 120;
            const float pick = Hash(plateX, plateY, 31);
            const Ramp ramp = pick < 0.5f ? kSteel : pick < 0.86f ? kMurk : kRust;
            const float centre = 1.0f - std::fabs(x - 280.0f) / 280.0f;  // light rises in the middle
            float level = 1.6f + 1.8f * centre + 0.9f * (1.0f - py / 120.0f) * (1.0f - px / 160.0f);
            level += 0.5f * (Hash(x / 2, y / 2, 3) - 0.5f);
            if (ramp == kRust) level -= 0.6f;
            if (px < 2 || py < 2) level += 1.4f;
            if (px > 77 || py > 117) level -= 1.4f;
            c.Set(x, y, DitherShade(ramp, std::clamp(level, 0.6f, 6.0f), x, y));
        }
    // Rust runs from the rivet rows: a few thin streaks that fade downward.
    for (int streak = 0; streak < 70; ++streak) {
        const int x = static_cast<int>(Hash(streak, 1, 41) * w);
        const int y0 = (static_cast<int>(Hash(streak, 2, 41) * 4)) * 120 + 8;
        const int len = 10 + static_cast<int>(Hash(streak, 3, 41) * 50);
        for (int k = 0; k < len; ++k)
            if (Hash(x, y0 + k, 42) < 1.0f - static_cast<float>(k) / len) c.Set(x, (y0 + k) % h, Shade(kRust, 3 + (k < len / 3)));
    }
    // Seams and rivets.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += 80) c.Set(x, y, Shade(kGrey, 1));
    for (int y = 0; y < h; y += 120) FillRect(c, 0, y, w - 1, y, Shade(kGrey, 1));
    for (int y = 5; y < h; y += 120)
        for (int x = 6; x < w; x += 12)
            if (x % 80 > 3 && x % 80 < 77) Rivet(c, x, y, kSteel);
    // Two risers, kept dark so that the play field reads in front of them.
    for (int riser : {44, 516}) {
        for (int y = 0; y < h; ++y)
            for (int x = riser - 9; x <= riser + 9; ++x) {
                const float u = (x - riser) / 9.0f;
                const float lit = std::sqrt(std::max(0.0f, 1 - u * u)) * (1 - 0.5f * u);
                c.Set(x, y, DitherShade(kRust, 0.8f + 3.2f * lit, x, y));
            }
        for (int y = 40; y < h; y += 160) {
            BevelBox(c, riser - 12, y, riser + 12, y + 6, kRust, 3);
            for (int bx = riser - 9; bx <= riser + 8; bx += 6) Rivet(c, bx, y + 2, kRust);
        }
    }
    // A horizontal duct crosses every 240 rows, with a faded warning band.
    for (int y = 180; y < h; y += 240) {
        for (int yy = y; yy < y + 14; ++yy)
            for (int x = 60; x < 500; ++x) {
                const float u = (yy - y - 6.5f) / 7.0f;
                c.Set(x, yy, DitherShade(kSteel, 1.0f + 3.5f * std::sqrt(std::max(0.0f, 1 - u * u)) * (1 - 0.4f * u), x, yy));
            }
        for (int x = 60; x < 500; ++x)
            if (((x + y) / 6) & 1) {
                c.Set(x, y + 16, Shade(kAmber, 3));
                c.Set(x, y + 17, Shade(kAmber, 2));
            }
        for (int x = 100; x < 500; x += 120) BevelBox(c, x, y - 1, x + 5, y + 14, kSteel, 3);
    }
    return c;
}

// A side panel: a dark machinery column that the score panels are written
// over, so it stays low in contrast.
Canvas SidePanel(bool right) {
    const int w = 40, h = 480;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float edge = right ? x / 39.0f : 1 - x / 39.0f;  // darker toward the play field
            c.Set(x, y, DitherShade(kSteel, 1.2f + 2.0f * (1 - edge) + Hash(x / 2, y / 3, right) * 0.8f, x, y));
        }
    const int pipeX = right ? 32 : 7;
    for (int y = 0; y < h; ++y)
        for (int x = pipeX - 4; x <= pipeX + 4; ++x) {
            const float u = (x - pipeX) / 4.0f;
            c.Set(x, y, DitherShade(kRust, 1 + 3.5f * std::sqrt(std::max(0.0f, 1 - u * u)), x, y));
        }
    // Frame rails and bolts between the four panel slots.
    for (int y = 0; y < h; y += 120) {
        FillRect(c, 0, y, w - 1, y + 1, Shade(kGrey, 1));
        for (int x = 3; x < w; x += 9) Rivet(c, x, y + 3, kSteel);
        HazardStripes(c, 0, y + 114, w - 1, y + 117, 3);
        for (int yy = y + 114; yy <= y + 117; ++yy)
            for (int x = 0; x < w; ++x)
                if (c.Get(x, yy) >= kAmber && c.Get(x, yy) < kAmber + 16) c.Set(x, yy, Shade(kAmber, 3));
    }
    FillRect(c, right ? 0 : w - 1, 0, right ? 0 : w - 1, h - 1, Shade(kGrey, 0));
    return c;
}

void BackgroundScenery(DataFolder& out) {
    for (int k = 0; k < 4; ++k) {  // a ventilation fan turning slowly
        Canvas c(96, 96);
        BevelBox(c, 0, 0, 95, 95, kSteel, 4, 3);
        FillEllipse(c, 48, 48, 42, 42, Shade(kGrey, 1));
        for (int b = 0; b < 5; ++b) {
            const float a = b * 2 * kPi / 5 + k * kPi / 10;
            ShadedPolygon(c, {{48, 48}, {48 + std::cos(a) * 40, 48 + std::sin(a) * 40}, {48 + std::cos(a + 0.55f) * 38, 48 + std::sin(a + 0.55f) * 38}}, kSteel, 6, 2);
        }
        ShadedEllipse(c, 48, 48, 8, 8, kRust, 2, 7);
        for (int r = 4; r < 92; r += 22) {
            Rivet(c, 4, r, kSteel);
            Rivet(c, 90, r, kSteel);
        }
        for (int y = 0; y < 96; y += 6) FillRect(c, 6, y, 89, y, c.Get(6, y) == Shade(kGrey, 1) ? Shade(kGrey, 1) : c.Get(6, y));
        out.Image(Num("BG_FAN", k + 1), c);
    }
    {
        Canvas c(72, 200);  // a cluster of pipes
        const int xs[3] = {12, 34, 56};
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < 200; ++y)
                for (int x = xs[p] - 8; x <= xs[p] + 8; ++x) {
                    const float u = (x - xs[p]) / 8.0f;
                    c.Set(x, y, DitherShade(p == 1 ? kMoss : kRust, 0.8f + 4.5f * std::sqrt(std::max(0.0f, 1 - u * u)) * (1 - 0.4f * u), x, y));
                }
        for (int y = 20; y < 200; y += 60) BevelBox(c, 2, y, 69, y + 5, kSteel, 4);
        out.Image("BG_PIPES", c);
    }
    for (int k = 0; k < 2; ++k) {  // a porthole with the flood's light behind it
        Canvas c(64, 64);
        ShadedEllipse(c, 32, 32, 31, 31, kRust, 1, 5);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
                if (dx * dx + dy * dy < 22 * 22) c.Set(x, y, DitherShade(kMurk, 3 + 2.5f * (1 - (dy + 22) / 44) + 0.5f * k + Hash(x / 3, y / 3, k), x, y));
            }
        for (int a = 0; a < 10; ++a) Rivet(c, 32 + static_cast<int>(std::cos(a * kPi / 5) * 26), 32 + static_cast<int>(std::sin(a * kPi / 5) * 26), kRust);
        out.Image(Num("BG_PORTHOLE", k + 1), c);
    }
    {
        // A vertical truss far behind the platforms: dark and thin, so that
        // its cross ties are not taken for rungs.
        Canvas c(44, 240);
        for (int y = 0; y < 240; ++y) {
            FillRect(c, 2, y, 4, y, Shade(kSteel, 3));
            FillRect(c, 39, y, 41, y, Shade(kSteel, 2));
        }
        for (int y = 0; y < 240; y += 40) {
            DrawLine(c, 5, y, 38, y + 40, Shade(kSteel, 2));
            DrawLine(c, 38, y, 5, y + 40, Shade(kSteel, 1));
            FillRect(c, 2, y, 41, y, Shade(kSteel, 3));
        }
        out.Image("BG_TRUSS", c);
    }
    {
        Canvas c(12, 140);  // a hanging chain
        for (int y = 0; y < 140; y += 6) {
            if ((y / 6) % 2) FillRect(c, 5, y, 6, y + 6, Shade(kSteel, 5));
            else {
                FillEllipse(c, 6, y + 3, 3.5f, 4.0f, Shade(kSteel, 4));
                FillEllipse(c, 6, y + 3, 1.5f, 2.0f, kClear);
            }
        }
        out.Image("BG_CHAIN", c);
    }
    {
        Canvas c(80, 28);  // a sign: depth gauge, its paint dulled by the damp
        BevelBox(c, 0, 0, 79, 27, kAmber, 2);
        HazardStripes(c, 3, 3, 76, 7, 4);
        for (int y = 3; y <= 7; ++y)
            for (int x = 3; x <= 76; ++x)
                if (c.Get(x, y) >= kAmber && c.Get(x, y) < kAmber + 16) c.Set(x, y, Shade(kAmber, 3));
        for (int x = 6; x < 76; x += 7) FillRect(c, x, 12, x + 3, 22, Shade(kGrey, 2));
        out.Image("BG_SIGN", c);
    }
}

void GameScenery(DataFolder& out) {
    {
        Canvas c(24, 120);  // a vertical pipe behind the platforms
        for (int y = 0; y < 120; ++y)
            for (int x = 2; x <= 21; ++x) {
                const float u = (x - 11.5f) / 9.5f;
                c.Set(x, y, DitherShade(kRust, 2 + 8 * std::sqrt(std::max(0.0f, 1 - u * u)) * (1 - 0.45f * u), x, y));
            }
        for (int y : {0, 56, 112}) {
            BevelBox(c, 0, y, 23, y + 7, kRust, 7);
            for (int x = 3; x < 22; x += 6) Rivet(c, x, y + 3, kRust);
        }
        Corrode(c, 0, 0, 23, 119, 0.12f, 5);
        out.Image("PIPE_V", c);
    }
    {
        // A valve wheel of bare grey iron: a red wheel would be read as the
        // mine pick-up's ring, and no pick-up has a grey one.
        Canvas c(28, 28);
        for (int s = 0; s < 4; ++s) {
            const float a = s * kPi / 4;
            ShadedCapsule(c, {14 - std::cos(a) * 11, 14 - std::sin(a) * 11}, {14 + std::cos(a) * 11, 14 + std::sin(a) * 11}, 1.3f, kGrey, 3, 9);
        }
        for (int a = 0; a < 72; ++a) {
            const float ang = a * kPi / 36;
            for (float r = 10.5f; r <= 12.5f; r += 0.5f) c.Set(static_cast<int>(14 + std::cos(ang) * r), static_cast<int>(14 + std::sin(ang) * r), Shade(kGrey, 4 + static_cast<int>(4 * (1 - std::sin(ang + 0.8f)))));
        }
        ShadedEllipse(c, 14, 14, 3.5f, 3.5f, kSteel, 5, 13);
        Outline(c, Shade(kGrey, 1));
        out.Image("VALVE", c);
    }
    {
        Canvas c(40, 90);  // cables sagging from a junction box
        BevelBox(c, 8, 0, 31, 16, kMoss, 6);
        FillRect(c, 12, 4, 27, 6, Shade(kAmber, 8));
        for (int k = 0; k < 3; ++k)
            for (int y = 16; y < 90; ++y) {
                const int x = 12 + k * 8 + static_cast<int>(std::sin(y * 0.05f + k) * (2 + k));
                c.Set(x, y, Shade(k == 1 ? kRed : kGrey, k == 1 ? 6 : 3));
                c.Set(x + 1, y, Shade(k == 1 ? kRed : kGrey, k == 1 ? 3 : 2));
            }
        out.Image("CABLES", c);
    }
    {
        Canvas c(10, 96);  // a chain hanging in front of everything
        for (int y = 0; y < 96; y += 6) {
            if ((y / 6) % 2) {
                FillRect(c, 4, y - 1, 5, y + 6, Shade(kSteel, 8));
                c.Set(4, y, Shade(kSteel, 13));
            } else {
                FillEllipse(c, 5, y + 3, 3.5f, 4.0f, Shade(kSteel, 7));
                FillEllipse(c, 5, y + 3, 1.5f, 2.0f, kClear);
                c.Set(3, y + 1, Shade(kSteel, 13));
            }
        }
        Outline(c, Shade(kGrey, 1));
        out.Image("CHAIN", c);
    }
    {
        Canvas c(48, 22);  // weed and slime hanging under a platform
        for (int s = 0; s < 10; ++s) {
            const int x = 2 + s * 4 + static_cast<int>(Hash(s, 0, 3) * 3);
            const int len = 6 + static_cast<int>(Hash(s, 1, 3) * 15);
            for (int y = 0; y < len; ++y) c.Set(x + static_cast<int>(std::sin(y * 0.5f + s) * 1.2f), y, Shade(kMoss, 9 - y / 3));
        }
        out.Image("WEED", c);
    }
    for (int k = 0; k < 2; ++k) {  // a caged lamp with its halo drawn as light
        Canvas c(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const float dx = x + 0.5f - 20, dy = y + 0.5f - 22;
                const float d = std::sqrt(dx * dx + dy * dy);
                // A thin, checkered halo: through the light map it brightens
                // the wall softly, drawn plainly it still reads as a glow.
                if (d < 17 && ((x + y) & 1) && Hash(x, y, 8) < 1.1f - d / 17) c.Set(x, y, Shade(kLight, std::max(0, static_cast<int>(6 - d / 3) + k)));
            }
        FillRect(c, 17, 0, 22, 6, Shade(kSteel, 6));
        ShadedEllipse(c, 20, 14, 6, 7, kAmber, 8 + 2 * k, 15);
        for (int x = 14; x <= 26; x += 4) DrawLine(c, x, 8, x, 20, Shade(kGrey, 2));
        out.Image(Num("LAMP", k + 1), c);
    }
    for (int k = 0; k < 4; ++k) {  // a rotating warning beacon
        Canvas c(24, 24);
        BevelBox(c, 4, 18, 19, 23, kSteel, 6);
        ShadedEllipse(c, 12, 12, 7, 7, kRed, 4, 10);
        const float a = k * kPi / 2;
        FillPolygon(c, {{12, 12}, {12 + std::cos(a - 0.5f) * 11, 12 + std::sin(a - 0.5f) * 5}, {12 + std::cos(a + 0.5f) * 11, 12 + std::sin(a + 0.5f) * 5}}, Shade(kLight, 10));
        FillEllipse(c, 12, 12, 2.5f, 2.5f, Shade(kLight, 15));
        out.Image(Num("BEACON", k + 1), c);
    }
}

void DrippingPipes(DataFolder& out) {
    // The pipe end hangs under a platform; a drop swells at its mouth.
    for (int k = 0; k < 6; ++k) {
        Canvas c(24, 36);
        for (int y = 0; y < 22; ++y)
            for (int x = 6; x <= 17; ++x) {
                const float u = (x - 11.5f) / 5.5f;
                c.Set(x, y, DitherShade(kRust, 2 + 8 * std::sqrt(std::max(0.0f, 1 - u * u)) * (1 - 0.4f * u), x, y));
            }
        BevelBox(c, 3, 20, 20, 25, kRust, 7);
        FillRect(c, 8, 25, 15, 26, Shade(kGrey, 1));
        const float swell = k / 5.0f;
        if (k > 0) {
            FillEllipse(c, 11.5f, 27 + 2.5f * swell, 1.2f + 1.4f * swell, 1.0f + 1.8f * swell, Shade(kMurk, 10));
            c.Set(11, static_cast<int>(27 + 2 * swell), Shade(kCyan, 15));
        }
        Corrode(c, 0, 0, 23, 25, 0.15f, 6);
        out.Image(Num("DRIPPIPE", k + 1), c);
    }
}

Canvas Pointer() {
    Canvas c(15, 15);
    for (int k = 0; k < 15; ++k) {
        if (k >= 5 && k <= 9) continue;
        c.Set(k, 7, kWhite);
        c.Set(7, k, kWhite);
    }
    for (int a = 0; a < 40; ++a) {
        const float ang = a * kPi / 20;
        c.Set(static_cast<int>(7.5f + std::cos(ang) * 5), static_cast<int>(7.5f + std::sin(ang) * 5), Shade(kAmber, 12));
    }
    c.Set(7, 7, Shade(kRed, 13));
    Outline(c, Shade(kGrey, 0));
    return c;
}

}  // namespace

void PaintScenery(DataFolder& out) {
    out.Image("BACKGR", Background());
    out.Image("AMBIENT1", SidePanel(false));
    out.Image("AMBIENT2", SidePanel(true));
    BackgroundScenery(out);
    GameScenery(out);
    DrippingPipes(out);
    out.Image("IN_GAME_POINTER", Pointer());
}

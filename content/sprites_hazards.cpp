// Hazards: the singularity (black hole), the wall turret, the barrel press
// (machine), crates, fuel drums and the fires they become, flares and falling
// rocks, rolling barrels, cogs and balls, and pushable carts.

#include <cmath>
#include <string>

#include "content/painter.h"
#include "content/sprites.h"

namespace {

constexpr float kPi = 3.14159265f;

// The unnamed namespace keeps this helper apart from the one with the same name in
// sprites_effects.cpp.
std::string Num(const char* base, int k) { return std::string(base) + std::to_string(k); }

void BlackHoles(DataFolder& out) {
    for (int k = 0; k < 2; ++k) {  // the dormant device, light blinking
        Canvas c(32, 32);
        // The base comes first because the sphere reaches down to row 26 and overlaps its top.
        BevelBox(c, 4, 24, 27, 31, kSteel, 6);
        ShadedEllipse(c, 16, 15, 11, 11, kPurple, 2, 10);
        ShadedEllipse(c, 16, 15, 6, 6, kGrey, 0, 4);
        for (int a = 0; a < 6; ++a) {
            const float ang = a * kPi / 3;
            // The offset is cast before the centre is added. Casting rounds towards zero, so 4.5
            // and -4.5 become 4 and -4 and the ring stays symmetrical; casting the sum 16 - 4.5
            // would give 11, not 12.
            Rivet(c, 16 + static_cast<int>(std::cos(ang) * 9), 15 + static_cast<int>(std::sin(ang) * 9), kSteel);
        }
        FillEllipse(c, 16, 15, 1.5f, 1.5f, k ? Shade(kPurple, 15) : Shade(kPurple, 6));
        Outline(c, Shade(kGrey, 1));
        out.Image(Num("HOLE_OFF", k + 1), c);
    }
    for (int k = 0; k < 4; ++k) {  // the open singularity: a swirl into black
        Canvas c(48, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const float dx = x + 0.5f - 24, dy = y + 0.5f - 24;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d > 22) continue;
                // Adding d * 0.25 bends the straight arms into a spiral, and k turns it by 22.5
                // degrees per frame.
                const float a = std::atan2(dy, dx) + d * 0.25f - k * kPi / 8;
                // The factor 3 gives three arms, with 1 along the middle of an arm and 0 halfway
                // between two.
                const float arm = 0.5f + 0.5f * std::sin(a * 3);
                // The tests run from the inside out. The black core wins over the arms, whose
                // threshold climbs from 0.35 towards 0.8 at the rim so that they taper. Between
                // the arms a faint ring is painted up to d = 9, and further out the pixels stay
                // unset.
                if (d < 6) {
                    c.Set(x, y, Shade(kGrey, 0));
                } else if (arm > 0.35f + (d / 22) * 0.45f) {
                    c.Set(x, y, DitherShade(kPurple, 4 + 10 * arm * (1 - d / 26), x, y));
                } else if (d < 9) {
                    c.Set(x, y, Shade(kPurple, 1));
                }
            }
        FillEllipse(c, 24, 24, 2.0f, 2.0f, Shade(kPink, 14));
        out.Image(Num("HOLE_ON", k + 1), c);
    }
}

// The turret points to the right (angle 0); the game turns it to its aim.
Canvas Turret(int recoil, bool lit) {
    Canvas c(40, 40);
    // Recoil pulls the barrel's tip back towards the pivot. The pivot is the middle of the 40 x 40
    // canvas, so the turret can be turned without shifting; keep it at (20, 20).
    ShadedCapsule(c, {20, 20}, {35.0f - recoil, 20}, 3.0f, kSteel, 3, 13);
    FillRect(c, 33 - recoil, 17, 35 - recoil, 23, Shade(kGrey, 3));
    // The dome follows the barrel in order to cover its inner end.
    ShadedEllipse(c, 20, 20, 10, 10, kRust, 3, 12);
    ShadedEllipse(c, 20, 20, 6, 6, kSteel, 3, 12);
    FillEllipse(c, 20, 20, 2.2f, 2.2f, lit ? Shade(kRed, 14) : Shade(kRed, 6));
    for (int a = 0; a < 8; ++a) Rivet(c, 20 + static_cast<int>(std::cos(a * kPi / 4) * 8), 20 + static_cast<int>(std::sin(a * kPi / 4) * 8), kRust);
    Outline(c, Shade(kGrey, 1));
    return c;
}

// The barrel press: a boxy machine that drops its barrels out of the top.
Canvas Press(int k) {
    Canvas c(64, 60);
    BevelBox(c, 4, 20, 59, 59, kMoss, 6, 2);
    HazardStripes(c, 4, 52, 59, 57, 4);
    // Hopper and outlet on top.
    ShadedPolygon(c, {{20, 4}, {44, 4}, {40, 20}, {24, 20}}, kSteel, 12, 5);
    FillRect(c, 26, 2, 38, 5, Shade(kGrey, 2));
    // Pistons pumping in turn.
    for (int p = 0; p < 2; ++p) {
        const int x = 14 + p * 34;
        // The second piston runs two frames, a quarter turn, ahead. In frame 1 the left one is
        // down and the right one up by 4 pixels, in frame 3 the reverse, and in between both are
        // lifted by 2.
        const int lift = static_cast<int>(4 * std::fabs(std::sin((k + p * 2) * kPi / 4)));
        ShadedCapsule(c, {static_cast<float>(x), 14.0f - lift}, {static_cast<float>(x), 26}, 3.0f, kSteel, 4, 14);
    }
    // Gauge and lamp.
    ShadedEllipse(c, 32, 35, 7, 7, kGrey, 8, 14);
    // Angles in radians; y grows downwards, so negative ones point up. The needle swings over the
    // top from upper left at -2.4 to upper right at -0.9.
    const float needle = -2.4f + 0.5f * k;
    DrawLine(c, 32, 35, 32 + static_cast<int>(std::cos(needle) * 5), 35 + static_cast<int>(std::sin(needle) * 5), Shade(kRed, 10));
    FillEllipse(c, 50, 30, 2.5f, 2.5f, k % 2 ? Shade(kLight, 13) : Shade(kAmber, 5));
    for (int x = 8; x < 58; x += 10) Rivet(c, x, 22, kMoss);
    // Ends at row 50, above the hazard stripes, which begin at 52 and keep their paint.
    Corrode(c, 4, 20, 59, 50, 0.14f, 9);
    Outline(c, Shade(kGrey, 1));
    return c;
}

Canvas Crate(int seed) {
    Canvas c(28, 28);
    BevelBox(c, 0, 0, 27, 27, kWood, 8, 2);
    // Dividing x by 6 draws the grain in runs six pixels long, and every sixth row is two levels
    // darker as the gap between planks.
    for (int y = 3; y < 25; ++y)
        for (int x = 3; x < 25; ++x) c.Set(x, y, DitherShade(kWood, 6 + 2 * Hash(x / 6, y, seed) + ((y % 6) == 0 ? -2 : 0), x, y));
    DrawLine(c, 3, 3, 24, 24, Shade(kWood, 11));
    // A dark line one row below the brace serves as its shadow.
    DrawLine(c, 3, 4, 23, 24, Shade(kWood, 3));
    for (int k : {1, 25}) {
        Rivet(c, k, 1, kSteel);
        Rivet(c, k, 25, kSteel);
    }
    FillRect(c, 8, 11, 19, 16, Shade(kAmber, 9));
    FillRect(c, 9, 12, 18, 15, Shade(kGrey, 2));
    FillRect(c, 10, 13, 17, 14, Shade(kRed, 11));
    Outline(c, Shade(kGrey, 1));
    return c;
}

Canvas Drum(int fire) {
    Canvas c(28, 40);
    const int top = 12;
    for (int y = top; y < 40; ++y)
        for (int x = 4; x < 24; ++x) {
            const float u = (x - 4) / 19.0f;
            // The sine darkens both edges, and the left 40 percent gains 0.3 as the lit side: u =
            // 0.25 gives level 10.8, u = 0.75 only 8.1.
            const float lit = std::sin(u * kPi) * 0.8f + (u < 0.4f ? 0.3f : 0);
            c.Set(x, y, DitherShade(kRed, 3 + 9 * lit, x, y));
        }
    for (int y : {top + 1, top + 10, top + 19, 38}) FillRect(c, 4, y, 23, y, Shade(kRed, 2));
    FillEllipse(c, 14, top, 10, 2, Shade(kRed, 11));
    FillPolygon(c, {{14, 19}, {18, 27}, {10, 27}}, Shade(kAmber, 12));
    FillPolygon(c, {{14, 21}, {16, 26}, {12, 26}}, Shade(kGrey, 2));
    // Zero means a drum that is not burning; 1 to 4 select the flame frames, so callers add 1 to
    // their index.
    if (fire) {
        for (int f = 0; f < 3; ++f) {
            // Neighbouring flames sway in opposite directions, since their parity differs.
            const float x = 9 + f * 5 + ((fire + f) % 2);
            const float h = 6 + ((fire * 3 + f * 5) % 5);
            // The ellipse spans from top - h - 1 to top + 1, so the flame stands on the lid. At
            // the largest h of 10 it reaches row 1, which is why the drum starts at row 12.
            FillEllipse(c, x, top - h / 2, 2.6f, h / 2 + 1, Shade(kOrange, 9));
            FillEllipse(c, x, top - h / 3, 1.4f, h / 3, Shade(kLight, 13));
        }
    }
    Outline(c, Shade(kGrey, 1));
    return c;
}

// Flames: tongues that lick upward, drawn with the light ramp at the core.
Canvas Flames(int w, int h, int k, int seed) {
    Canvas c(w, h);
    // One tongue for about seven pixels of width: 5 for the big fire of 36 and 3 for the small one
    // of 22.
    const int tongues = w / 7;
    for (int t = 0; t < tongues; ++t) {
        const float x = (t + 0.5f) * w / tongues + std::sin(k * 1.7f + t) * 1.5f;
        // Hashing the frame along with the tongue gives a new height each time, so the fire
        // flickers instead of swaying as one piece.
        const float height = h * (0.55f + 0.4f * Hash(t, k, seed));
        // The division is between integers: 36 / 5 and 22 / 3 are both 7, so r is 5.25 in either
        // size. That is more than half the spacing, so neighbours overlap at the foot.
        const float r = w / tongues * 0.75f;
        // Red, orange and light triangles share a base row and shrink in width and height, so they
        // must be painted in this order. The red tip sways by 3 pixels, the orange by 2 and the
        // core not at all.
        FillPolygon(c, {{x - r, static_cast<float>(h - 1)}, {x + std::sin(k + t * 2.0f) * 3, h - height}, {x + r, static_cast<float>(h - 1)}}, Shade(kRed, 9));
        FillPolygon(c, {{x - r * 0.65f, static_cast<float>(h - 1)}, {x + std::sin(k + t * 2.0f) * 2, h - height * 0.75f}, {x + r * 0.65f, static_cast<float>(h - 1)}}, Shade(kOrange, 10));
        FillPolygon(c, {{x - r * 0.35f, static_cast<float>(h - 1)}, {x, h - height * 0.45f}, {x + r * 0.35f, static_cast<float>(h - 1)}}, Shade(kLight, 13));
    }
    for (int e = 0; e < 4; ++e) {
        const int ex = static_cast<int>(Hash(e, k, seed + 5) * w), ey = static_cast<int>(Hash(e, k, seed + 6) * h * 0.5f);
        c.Set(ex, ey, Shade(kLight, 12));
    }
    // Drawn after the tongues, so the dark bed covers their flat feet; the red embers on it shift
    // by a pixel in odd frames.
    FillRect(c, 0, h - 2, w - 1, h - 1, Shade(kGrey, 2));
    for (int x = 0; x < w; x += 3) c.Set(x + (k % 2), h - 2, Shade(kRed, 8));
    return c;
}

Canvas Flare(int k) {
    Canvas c(12, 12);
    // The rim alternates between 8 and 10, while the next ellipse brightens steadily from 9 to 12.
    FillEllipse(c, 6, 6, 5.0f, 5.0f, Shade(kRed, 8 + k % 2 * 2));
    FillEllipse(c, 6, 6, 3.2f, 3.2f, Shade(kLight, 9 + k));
    FillEllipse(c, 5.5f, 5.5f, 1.5f, 1.5f, Shade(kLight, 15));
    return c;
}

Canvas Rock(int seed) {
    Canvas c(18, 16);
    std::vector<Pt> p;
    for (int v = 0; v < 8; ++v) {
        const float a = v * kPi / 4;
        // Eight corners at varied radii give a rough outline, and another seed gives another
        // stone.
        const float r = 6.5f + 1.8f * Hash(v, 0, seed);
        p.push_back({9 + std::cos(a) * r, 8 + std::sin(a) * r * 0.85f});
    }
    ShadedPolygon(c, p, kGrey, 11, 3);
    // The ranges keep the specks near the middle, at x 5 to 12 and y 5 to 10, so they land on the
    // stone.
    for (int s = 0; s < 5; ++s) c.Set(5 + static_cast<int>(Hash(s, 1, seed) * 8), 5 + static_cast<int>(Hash(s, 2, seed) * 6), Shade(kMoss, 7));
    Outline(c, Shade(kGrey, 1));
    return c;
}

Canvas Barrel() {
    Canvas c(24, 24);
    ShadedEllipse(c, 12, 12, 11, 11, kAmber, 3, 12);
    ShadedEllipse(c, 12, 12, 8, 8, kAmber, 5, 13);
    FillEllipse(c, 12, 12, 3, 3, Shade(kGrey, 2));
    // Three spokes, 120 degrees apart, run from just outside the hub to radius 10.
    for (int a = 0; a < 3; ++a) {
        const float ang = a * 2 * kPi / 3;
        DrawLine(c, 12 + static_cast<int>(std::cos(ang) * 4), 12 + static_cast<int>(std::sin(ang) * 4),
                 12 + static_cast<int>(std::cos(ang) * 10), 12 + static_cast<int>(std::sin(ang) * 10), Shade(kGrey, 2));
    }
    Outline(c, Shade(kGrey, 1));
    return c;
}

Canvas Cog() {
    Canvas c(24, 24);
    for (int t = 0; t < 10; ++t) {
        const float a = t * kPi / 5;
        // Teeth reach to 10 + 1.8 = 11.8 pixels, just inside the half canvas of 12; the disc
        // painted next covers their roots.
        ShadedCapsule(c, {12 + std::cos(a) * 7, 12 + std::sin(a) * 7}, {12 + std::cos(a) * 10, 12 + std::sin(a) * 10}, 1.8f, kSteel, 4, 13);
    }
    ShadedEllipse(c, 12, 12, 8, 8, kSteel, 3, 13);
    FillEllipse(c, 12, 12, 3.5f, 3.5f, Shade(kGrey, 1));
    FillEllipse(c, 12, 12, 2, 2, Shade(kRust, 6));
    Outline(c, Shade(kGrey, 1));
    return c;
}

Canvas Ball() {
    Canvas c(20, 20);
    ShadedEllipse(c, 10, 10, 9, 9, kGrey, 1, 12);
    FillRect(c, 8, 0, 11, 2, Shade(kSteel, 8));
    Corrode(c, 0, 0, 19, 19, 0.2f, 4);
    Outline(c, Shade(kGrey, 1));
    return c;
}

Canvas Cart(int k) {
    Canvas c(40, 28);
    ShadedPolygon(c, {{2, 4}, {37, 4}, {33, 20}, {6, 20}}, kRust, 11, 4);
    FillRect(c, 2, 3, 37, 5, Shade(kRust, 12));
    for (int x = 8; x < 34; x += 8) Rivet(c, x, 10, kRust);
    for (int w = 0; w < 2; ++w) {
        const float cx = 11 + w * 18.0f;
        ShadedEllipse(c, cx, 22, 4.5f, 4.5f, kSteel, 3, 12);
        // The spoke turns by 45 degrees per frame, and adding w sets the second wheel one radian
        // ahead so the two do not move in step.
        const float a = k * kPi / 4 + w;
        DrawLine(c, static_cast<int>(cx), 22, static_cast<int>(cx + std::cos(a) * 3), static_cast<int>(22 + std::sin(a) * 3), Shade(kGrey, 2));
    }
    HazardStripes(c, 8, 14, 31, 16, 3);
    Corrode(c, 2, 4, 37, 20, 0.15f, 12);
    Outline(c, Shade(kGrey, 1));
    return c;
}

}  // namespace

void PaintHazards(DataFolder& out) {
    BlackHoles(out);
    out.Image("TURRET1", Turret(0, false));
    out.Image("TURRET2", Turret(0, true));
    // The kick comes in two steps: the barrel jumps back by 3 pixels, then has returned to 1.
    out.Image("TURRET_FIRE1", Turret(3, true));
    out.Image("TURRET_FIRE2", Turret(1, true));
    for (int k = 0; k < 4; ++k) out.Image(Num("PRESS", k + 1), Press(k));
    out.Image("CRATE1", Crate(3));
    out.Image("DRUM1", Drum(0));
    for (int k = 0; k < 4; ++k) out.Image(Num("DRUMFIRE", k + 1), Drum(k + 1));
    for (int k = 0; k < 6; ++k) out.Image(Num("FIRE_BIG", k + 1), Flames(36, 40, k, 1));
    for (int k = 0; k < 6; ++k) out.Image(Num("FIRE_SMALL", k + 1), Flames(22, 24, k, 2));
    for (int k = 0; k < 4; ++k) out.Image(Num("FLARE", k + 1), Flare(k));
    out.Image("ROCK1", Rock(1));
    out.Image("BARREL1", Barrel());
    out.Image("COG1", Cog());
    out.Image("BALL1", Ball());
    for (int k = 0; k < 2; ++k) out.Image(Num("CART", k + 1), Cart(k));
    // The steel box is a wooden crate with its own grain. It needs a named canvas because Recolour
    // changes it in place, before Image receives it.
    Canvas box = Crate(9);
    Recolour(box, kWood, kSteel);
    out.Image("STEELBOX1", box);
}

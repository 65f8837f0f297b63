// Projectiles (bullet, rocket, mine, thumper), the six bonus canisters and
// the score panel's icons.

#include <cmath>
#include <string>

#include "content/painter.h"
#include "content/sprites.h"

namespace {

// Paints the small weapon and pickup sprites, a fresh Canvas for each image, and hands them to the
// DataFolder; animated ones carry a frame number counted from 1. Emblem links two of the groups:
// Bonuses and Icons pass it a string key and a centre, so the keys in their tables must match its
// branches exactly. Rockets are drawn once, facing right, and the other directions are derived
// from that picture. PaintWeapons runs the five groups, none of which depends on another.
constexpr float kPi = 3.14159265f;

void Bullets(DataFolder& out) {
    // A hot slug in the colours of the light ramp: bright wherever it flies.
    for (int k = 0; k < 2; ++k) {
        Canvas c(8, 8);
        // The discs go down from large and dim to small and bright; in the reverse order the outer
        // one would hide the core.
        FillEllipse(c, 4, 4, 3.6f, 3.6f, Shade(kLight, 6 + k * 2));
        FillEllipse(c, 4, 4, 2.4f, 2.4f, Shade(kLight, 11 + k));
        FillEllipse(c, 3.6f, 3.6f, 1.2f, 1.2f, Shade(kLight, 15));
        out.Image("BULLET" + std::to_string(k + 1), c);
    }
    // The trail shrinks and fades together: radii 2.6, 2.0 and 1.4 with shades 12, 9 and 6.
    for (int k = 0; k < 3; ++k) {
        Canvas c(6, 6);
        FillEllipse(c, 3, 3, 2.6f - 0.6f * k, 2.6f - 0.6f * k, Shade(kLight, 12 - 3 * k));
        c.Set(2, 2, Shade(kLight, 15 - 2 * k));
        out.Image("BTRAIL" + std::to_string(k + 1), c);
    }
}

Canvas RocketRight(int flame) {
    Canvas c(26, 12);
    // Flame out of the tail.
    const float len = flame ? 7.0f : 5.0f;
    // For both lengths the right end stays at x = 7, so the flicker moves only the tip. The body
    // is drawn afterwards and covers the flame's root.
    FillEllipse(c, 6 - len / 2, 6, len / 2 + 1, 2.6f, Shade(kOrange, 9));
    FillEllipse(c, 6 - len / 3, 6, len / 3 + 0.5f, 1.5f, Shade(kLight, 14));
    // Body, nose and fins.
    ShadedCapsule(c, {9, 6}, {19, 6}, 3.0f, kSteel, 4, 14);
    FillPolygon(c, {{19, 3}, {25, 6}, {19, 9}}, Shade(kRed, 9));
    FillPolygon(c, {{20, 4}, {24, 6}, {20, 6}}, Shade(kRed, 13));
    FillPolygon(c, {{8, 2}, {12, 4}, {8, 4}}, Shade(kRed, 7));
    FillPolygon(c, {{8, 8}, {12, 8}, {8, 10}}, Shade(kRed, 6));
    FillRect(c, 14, 4, 15, 8, Shade(kAmber, 10));
    Outline(c, Shade(kGrey, 1));
    return c;
}

Canvas Transpose(const Canvas& c) {  // nose to the top
    // The loop moves (x, y) to (y, w - 1 - x), a quarter turn anticlockwise: the nose tip at (25,
    // 6) of the 26 by 12 rocket lands at (6, 0) here.
    Canvas t(c.h, c.w);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) t.Set(y, c.w - 1 - x, c.Get(x, y));
    return t;
}

void Rockets(DataFolder& out) {
    for (int k = 0; k < 2; ++k) {
        const Canvas r = RocketRight(k);
        out.Image("ROCKET_R" + std::to_string(k + 1), r);
        out.Image("ROCKET_L" + std::to_string(k + 1), Mirror(r));
        out.Image("ROCKET_U" + std::to_string(k + 1), Transpose(r));
    }
}

void Mines(DataFolder& out) {
    for (int k = 0; k < 2; ++k) {
        Canvas c(16, 10);
        ShadedEllipse(c, 8, 6, 7, 4.5f, kSteel, 2, 11);
        FillRect(c, 1, 7, 14, 9, Shade(kGrey, 3));
        HazardStripes(c, 2, 7, 13, 8, 2);
        FillEllipse(c, 8, 3, 2, 2, k ? Shade(kRed, 13) : Shade(kRed, 5));
        if (k) c.Set(7, 2, Shade(kRed, 15));
        Outline(c, Shade(kGrey, 1));
        out.Image("MINE" + std::to_string(k + 1), c);
    }
    for (int k = 0; k < 2; ++k) {
        Canvas c(18, 20);
        // A stubby shock charge: base plate, piston housing, striped band.
        BevelBox(c, 2, 15, 15, 19, kSteel, 6);
        // k lowers the upper end of the housing by one pixel, and the cap below moves with it,
        // while the plate, the band and the lower end stay put.
        ShadedCapsule(c, {9.0f, 6.0f + k}, {9, 14}, 4.0f, kSteel, 3, 13);
        HazardStripes(c, 5, 10, 12, 12, 2);
        FillRect(c, 7, 1 + k, 10, 3 + k, Shade(kRust, 8));
        FillEllipse(c, 9, 8, 1.2f, 1.2f, k ? Shade(kLight, 14) : Shade(kAmber, 6));
        Outline(c, Shade(kGrey, 1));
        out.Image("THUMPER" + std::to_string(k + 1), c);
    }
}

// The emblems of the weapons, shared by the bonus canisters and the icons.
void Emblem(Canvas& c, const std::string& kind, int cx, int cy) {
    // Strokes go straight over what the canvas already holds, so the background must be painted
    // first. A kind that matches no branch draws nothing and gives no sign of it.
    const uint8_t dark = Shade(kGrey, 2);
    if (kind == "MINE") {
        FillEllipse(c, cx, cy + 1, 4.5f, 3.0f, Shade(kSteel, 9));
        FillRect(c, cx - 4, cy + 2, cx + 4, cy + 3, dark);
        c.Set(cx, cy - 2, Shade(kRed, 14));
        c.Set(cx, cy - 1, Shade(kRed, 10));
    } else if (kind == "SPREAD") {
        for (int k = -1; k <= 1; ++k) {
            // The three lines leave one point and end at cy + 6, cy + 2 and cy - 2 for k = -1, 0
            // and 1.
            DrawLine(c, cx - 4, cy + 2, cx + 3, cy + 2 - 4 * k, Shade(kAmber, 12));
            FillEllipse(c, cx + 4, cy + 2 - 4 * k, 1.4f, 1.4f, Shade(kLight, 15));
        }
    } else if (kind == "JETPACK") {
        FillRect(c, cx - 3, cy - 4, cx + 2, cy + 2, Shade(kSteel, 10));
        FillRect(c, cx - 3, cy - 4, cx - 2, cy + 2, Shade(kSteel, 13));
        FillRect(c, cx - 2, cy - 2, cx + 1, cy - 2, Shade(kAmber, 11));
        FillEllipse(c, cx, cy + 4, 1.8f, 2.2f, Shade(kLight, 13));
    } else if (kind == "ROCKET") {
        // The widest emblem, from cx - 6 to cx + 6. With the icons' cx of 8 that is columns 2 to
        // 14, just inside their frame.
        FillRect(c, cx - 4, cy - 1, cx + 2, cy + 1, Shade(kSteel, 12));
        FillPolygon(c, {{cx + 2.5f, cy - 2.5f}, {cx + 6.0f, cy + 0.5f}, {cx + 2.5f, cy + 3.5f}}, Shade(kRed, 11));
        c.Set(cx - 5, cy, Shade(kLight, 14));
        c.Set(cx - 6, cy, Shade(kOrange, 10));
    } else if (kind == "THUMPER") {
        FillRect(c, cx - 4, cy + 2, cx + 4, cy + 3, Shade(kSteel, 9));
        FillRect(c, cx - 1, cy - 4, cx + 1, cy + 1, Shade(kSteel, 12));
        DrawLine(c, cx - 5, cy - 2, cx - 3, cy - 4, Shade(kAmber, 12));
        DrawLine(c, cx + 5, cy - 2, cx + 3, cy - 4, Shade(kAmber, 12));
    } else if (kind == "HEALTH") {
        FillRect(c, cx - 1, cy - 4, cx + 1, cy + 4, Shade(kGrey, 15));
        FillRect(c, cx - 4, cy - 1, cx + 4, cy + 1, Shade(kGrey, 15));
        FillRect(c, cx - 1, cy - 3, cx, cy + 3, kWhite);
    } else if (kind == "DEATHS") {
        ShadedEllipse(c, cx, cy - 1, 5, 4.5f, kSteel, 5, 13);
        FillEllipse(c, cx + 1, cy - 1, 3, 2, Shade(kCyan, 4));
        DrawLine(c, cx - 1, cy - 3, cx + 3, cy + 1, Shade(kRed, 13));
        DrawLine(c, cx + 3, cy - 3, cx - 1, cy + 1, Shade(kRed, 13));
        FillRect(c, cx - 3, cy + 4, cx + 3, cy + 5, Shade(kMurk, 9));
    }
}

// The name serves twice, as the key for Emblem and as the middle of the image name, so changing it
// affects both.
struct Bonus {
    const char* name;
    Ramp ramp;
};

constexpr Bonus kBonuses[] = {
    {"MINE", kRed}, {"SPREAD", kAmber}, {"JETPACK", kCyan},
    {"ROCKET", kOrange}, {"THUMPER", kPurple}, {"HEALTH", kGreen},
};

void Bonuses(DataFolder& out) {
    for (const Bonus& b : kBonuses) {
        for (int k = 0; k < 4; ++k) {
            // A supply canister whose band glows in pulses.
            Canvas c(22, 22);
            // A full sine turn over four frames, so the loop closes: glow is about 6, 9, 6 and 3.
            // At the peak the coloured ring runs from shade 7 to 15, at the low point from 1 to 9.
            const float glow = 6 + 3 * std::sin(k * kPi / 2);
            // Four discs of falling radius follow, 10.5, 9, 6.5 and 5.2, leaving rings visible
            // around a dark centre for the emblem.
            FillEllipse(c, 11, 11, 10.5f, 10.5f, Shade(b.ramp, static_cast<int>(glow) - 3));
            ShadedEllipse(c, 11, 11, 9.0f, 9.0f, kSteel, 3, 13);
            ShadedEllipse(c, 11, 11, 6.5f, 6.5f, b.ramp, glow - 2, glow + 6);
            FillEllipse(c, 11, 11, 5.2f, 5.2f, Shade(kGrey, 2));
            Emblem(c, b.name, 11, 11);
            Rivet(c, 3, 10, kSteel);
            Rivet(c, 18, 10, kSteel);
            Outline(c, Shade(kGrey, 1));
            out.Image(std::string("BONUS_") + b.name + std::to_string(k + 1), c);
        }
    }
}

void Icons(DataFolder& out) {
    // Image and emblem are separate fields because the names can differ: ICON_SPREAD_GUN draws the
    // SPREAD emblem.
    struct Icon {
        const char* image;
        const char* emblem;
        Ramp ramp;
    };
    // The five weapon ramps repeat those in kBonuses, so an icon's underline matches its canister;
    // change them together.
    const Icon icons[] = {
        {"ICON_DEATHS", "DEATHS", kGrey}, {"ICON_MINE", "MINE", kRed},
        {"ICON_SPREAD_GUN", "SPREAD", kAmber}, {"ICON_JETPACK", "JETPACK", kCyan},
        {"ICON_ROCKET", "ROCKET", kOrange}, {"ICON_THUMPER", "THUMPER", kPurple},
    };
    for (const Icon& i : icons) {
        Canvas c(16, 14);
        BevelBox(c, 0, 0, 15, 13, kSteel, 4);
        FillRect(c, 1, 1, 14, 12, Shade(kGrey, 2));
        FillRect(c, 1, 12, 14, 12, Shade(i.ramp, 8));
        // Centred on row 6 so that the DEATHS emblem, which reaches cy + 5, ends at row 11, right
        // above the coloured underline.
        Emblem(c, i.emblem, 8, 6);
        out.Image(i.image, c);
    }
}

}  // namespace

void PaintWeapons(DataFolder& out) {
    Bullets(out);
    Rockets(out);
    Mines(out);
    Bonuses(out);
    Icons(out);
}

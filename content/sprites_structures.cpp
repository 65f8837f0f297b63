// Platforms: rusted girders and steel gratings in several widths, heavy
// concrete-and-steel blocks that nothing passes, the moving lift, the
// spring pad and the steam vent that throw players up, and ladders.

#include <cmath>
#include <string>

#include "content/painter.h"
#include "content/sprites.h"

namespace {

std::string Num(const char* base, int k) { return std::string(base) + std::to_string(k); }

// An I-beam seen from the side, its top flange the walking surface.
Canvas Girder(int w, int seed) {
    const int h = 14;
    Canvas c(w, h);
    BevelBox(c, 0, 0, w - 1, 3, kRust, 11);     // top flange, worn light by boots
    BevelBox(c, 0, h - 4, w - 1, h - 1, kRust, 7);  // bottom flange
    // Dividing x by 3 gives three neighbouring columns the same hash, so the grain of the web runs
    // in short horizontal dashes.
    for (int x = 1; x < w - 1; ++x)
        for (int y = 4; y < h - 4; ++y) c.Set(x, y, DitherShade(kRust, 5.5f + 1.5f * Hash(x / 3, y, seed), x, y));
    // Web stiffeners and rivets.
    for (int x = 6; x < w - 4; x += 16) {
        // At a width that is a multiple of 16 the last stiffener begins at w - 10, clear of the
        // end stripes that start at w - 6. At other widths the stripes, painted later, can cover
        // part of one.
        FillRect(c, x, 4, x + 1, h - 5, Shade(kRust, 8));
        FillRect(c, x + 2, 4, x + 2, h - 5, Shade(kRust, 3));
    }
    for (int x = 3; x < w - 3; x += 8) {
        Rivet(c, x, 1, kRust);
        Rivet(c, x, h - 3, kRust);
    }
    // Warning paint on both ends.
    HazardStripes(c, 0, 4, 5, h - 5, 3);
    HazardStripes(c, w - 6, 4, w - 1, h - 5, 3);
    Corrode(c, 0, 0, w - 1, h - 1, 0.16f, seed);
    // Goes after Corrode, whose area includes row 0, so that the walking edge stays one unbroken
    // line.
    FillRect(c, 0, 0, w - 1, 0, Shade(kRust, 13));  // lit top edge
    return c;
}

// A catwalk of steel grating: open mesh under a solid walking strip.
Canvas Grate(int w, int seed) {
    const int h = 12;
    Canvas c(w, h);
    BevelBox(c, 0, 0, w - 1, 2, kSteel, 9);
    for (int x = 0; x < w; ++x)
        for (int y = 3; y < h - 2; ++y) {
            // Uprights stand on each sixth column, and diagonals run down to the left between
            // them, through x 3 at y 3 and x 2 at y 4. Row 3 is solid to close the mesh; pixels
            // that match none of these are left as the new canvas had them.
            const bool bar = (x % 6 == 0) || ((x + y) % 6 == 0) || y == 3;
            if (bar) c.Set(x, y, Shade(kSteel, (x % 6 == 0) ? 9 : 7));
        }
    BevelBox(c, 0, h - 2, w - 1, h - 1, kSteel, 7);
    for (int x = 4; x < w - 2; x += 12) Rivet(c, x, 0, kSteel);
    // Moss grows on the rails where the water once stood.
    for (int x = 0; x < w; ++x)
        if (Hash(x, 0, seed) < 0.3f) c.Set(x, h - 1, Shade(kMoss, 6 + static_cast<int>(Hash(x, 1, seed) * 4)));
    FillRect(c, 0, 0, w - 1, 0, Shade(kSteel, 14));
    return c;
}

// Rows are divided from both edges: cap 0 to 4, concrete 5 to h - 7, stripes h - 6 to h - 2,
// shadow h - 1. At h 32 the concrete is rows 5 to 25; an h below 12 would leave none.
Canvas Block(int w, int h, int seed) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.Set(x, y, DitherShade(kGrey, 5.5f + 2.5f * Hash(x / 2, y / 2, seed) - 1.5f * y / h, x, y));
    BevelBox(c, 0, 0, w - 1, 4, kSteel, 9);
    HazardStripes(c, 0, h - 6, w - 1, h - 2, 4);
    FillRect(c, 0, h - 1, w - 1, h - 1, Shade(kGrey, 2));
    for (int x = 0; x < w; x += 16) {
        FillRect(c, x, 5, x, h - 7, Shade(kGrey, 3));
        if (x + 1 < w) FillRect(c, x + 1, 5, x + 1, h - 7, Shade(kGrey, 8));
    }
    for (int x = 4; x < w - 2; x += 16) Rivet(c, x, 1, kSteel);
    for (int x = 0; x < w; ++x)
        if (Hash(x, 5, seed) < 0.2f) c.Set(x, 5 + static_cast<int>(Hash(x, 6, seed) * 3), Shade(kRust, 4));
    FillRect(c, 0, 0, w - 1, 0, Shade(kSteel, 14));
    // Wear is kept to the concrete rows, so the cap's bright edge can be drawn before it, unlike
    // in Girder.
    Corrode(c, 0, 5, w - 1, h - 7, 0.1f, seed);
    return c;
}

Canvas Lift(int w, int k) {
    Canvas c(w, 16);
    BevelBox(c, 0, 0, w - 1, 5, kSteel, 10);
    for (int x = 2; x < w - 2; ++x) {
        // Half a sine wave makes the belly bulge: at w 80 the depth is 6 at x 2 and 10 at x 40,
        // which ends exactly on the last row, 15.
        const int depth = 6 + static_cast<int>(4 * std::sin((x - 2) * 3.14159f / (w - 4)));
        for (int y = 6; y < 6 + depth && y < 16; ++y) c.Set(x, y, DitherShade(kSteel, 6 - 3.0f * (y - 6) / depth, x, y));
    }
    HazardStripes(c, 3, 2, w - 4, 4, 3);
    // Running lights, one lit per frame.
    for (int i = 0; i < 3; ++i) {
        const int x = w / 2 + (i - 1) * 14;
        FillRect(c, x - 1, 7, x + 1, 8, i == k ? Shade(kLight, 14) : Shade(kAmber, 4));
    }
    FillRect(c, 0, 0, w - 1, 0, Shade(kSteel, 15));
    Outline(c, Shade(kGrey, 1));
    return c;
}

// The spring pad: extension 0 (compressed, charging) to 1 (fired).
Canvas Spring(float extension, bool charged) {
    Canvas c(44, 30);
    const int base = 26;
    BevelBox(c, 2, base, 41, 29, kSteel, 6);
    HazardStripes(c, 4, base + 1, 39, base + 2, 3);
    // Row of the plate's lower edge: 22 when compressed, 15 at half extension, 8 when fired.
    const float top = base - 4 - 14 * extension;
    for (int coil = 0; coil < 4; ++coil) {
        // The coils share the gap between base and plate evenly, so they sit 0.75 rows apart when
        // compressed and 4.25 when fired.
        const float y = base - 1 - (base - 1 - top) * (coil + 0.5f) / 4.0f;
        ShadedCapsule(c, {10, y}, {33, y}, 1.6f, kSteel, 5, 14);
    }
    BevelBox(c, 4, static_cast<int>(top) - 3, 39, static_cast<int>(top), kRed, 9);
    FillRect(c, 18, static_cast<int>(top) - 2, 25, static_cast<int>(top) - 2, charged ? Shade(kLight, 14) : Shade(kAmber, 6));
    Outline(c, Shade(kGrey, 1));
    return c;
}

Canvas Vent(int k) {
    Canvas c(36, 64);
    BevelBox(c, 4, 56, 31, 63, kRust, 7);
    FillRect(c, 8, 54, 27, 56, Shade(kGrey, 2));
    for (int x = 6; x < 30; x += 5) Rivet(c, x, 59, kRust);
    // A column of steam that shimmers upward.
    for (int blob = 0; blob < 7; ++blob) {
        // Odd frames lift the whole column three rows. Frames 0 and 2 have equal heights, and only
        // the sideways sway, which takes k as its phase, tells them apart.
        const float y = 50 - blob * 7.0f - (k % 2) * 3.0f;
        const float r = 4 + blob * 0.9f;
        const float x = 18 + std::sin(blob * 1.3f + k) * 2.0f;
        ShadedEllipse(c, x, y, r, r * 0.8f, kGrey, 9 - blob * 0.6f, 15);
    }
    return c;
}

Canvas Ladder(int h) {
    Canvas c(22, h);
    for (int y = 0; y < h; ++y) {
        c.Set(2, y, Shade(kSteel, 11));
        c.Set(3, y, Shade(kSteel, 8));
        c.Set(4, y, Shade(kSteel, 4));
        c.Set(17, y, Shade(kSteel, 11));
        c.Set(18, y, Shade(kSteel, 8));
        c.Set(19, y, Shade(kSteel, 4));
    }
    // The bound h - 1 leaves room for the dark row under each rung: at h 44 the rungs start at 4,
    // 12, 20, 28 and 36.
    for (int y = 4; y < h - 1; y += 8) {
        FillRect(c, 5, y, 16, y, Shade(kSteel, 12));
        FillRect(c, 5, y + 1, 16, y + 1, Shade(kSteel, 4));
    }
    Corrode(c, 0, 0, 21, h - 1, 0.15f, h);
    Outline(c, Shade(kGrey, 1));
    return c;
}

}  // namespace

void PaintStructures(DataFolder& out) {
    for (int w : {48, 80, 112, 160, 224}) out.Image(Num("GIRDER", w), Girder(w, w));
    for (int w : {64, 96, 128, 192}) out.Image(Num("GRATE", w), Grate(w, w));
    out.Image("BLOCK64", Block(64, 32, 1));
    out.Image("BLOCK96", Block(96, 32, 2));
    for (int k = 0; k < 3; ++k) out.Image(Num("LIFT", k + 1), Lift(80, k));
    // Images 1 and 2 differ only in the lamp; 3 is full extension, 4 is half with the lamp dim.
    out.Image("SPRING1", Spring(0.0f, false));
    out.Image("SPRING2", Spring(0.0f, true));
    out.Image("SPRING3", Spring(1.0f, true));
    out.Image("SPRING4", Spring(0.5f, false));
    for (int k = 0; k < 4; ++k) out.Image(Num("VENT", k + 1), Vent(k));
    // The ladder images are four rows taller than the number in their names.
    out.Image("LADDER40", Ladder(44));
    out.Image("LADDER60", Ladder(64));
    out.Image("LADDER120", Ladder(124));
}

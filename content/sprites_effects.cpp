// One-shot effects (explosions, sparks, muzzle flashes, smoke, splashes,
// pick-up sparkles, impacts), bubbles, debris parts, the water drop and the
// water surface that rides on the flood ("QUORVANE").

#include <algorithm>
#include <cmath>
#include <string>

#include "content/painter.h"
#include "content/sprites.h"

namespace {

constexpr float kPi = 3.14159265f;

// Callers pass k + 1, so picture numbers start at 1: Num("BOOM", 1) gives "BOOM1".
std::string Num(const char* base, int k) { return std::string(base) + std::to_string(k); }

// A fire ball: light core, orange body, red rim, breaking into soft blobs.
// t runs from 0 (flash) to 1 (smoke).
Canvas Fireball(int size, float t, int seed) {
    Canvas c(size, size);
    const float cx = size / 2.0f, cy = size / 2.0f;
    // The square root makes the ball swell fast at first and slowly later: at size 64 the radius
    // is 11.5 at t = 0, 18.8 in the second of eight frames and 30.7 at the end.
    const float r = size * (0.18f + 0.3f * std::sqrt(t));
    const float heat = 1.0f - t;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float a = std::atan2(dy, dx);
            // Five and nine lobes plus noise in blocks of three pixels roughen the edge. The
            // factors on a must stay whole numbers, or a seam would show where atan2 jumps from pi
            // to -pi.
            const float wobble = 0.18f * std::sin(a * 5 + seed) + 0.12f * std::sin(a * 9 + 2 * seed) +
                                 0.25f * (Hash(x / 3, y / 3, seed) - 0.5f);
            // Distance as a share of the local radius, so 1 is the ragged edge. The wobble's
            // weight grows from 0.5 to 1.5 with t; for a Hash between 0 and 1 it stays under 0.64,
            // which keeps the divisor positive.
            const float d = std::sqrt(dx * dx + dy * dy) / (r * (1.0f + wobble * (0.5f + t)));
            if (d > 1.0f) continue;
            if (t > 0.55f) {  // smoke with a dying glow inside, thinning from the middle
                // The hole opens from nothing at t = 0.55 to 0.72 at t = 1, where everything
                // inside 0.576 of the radius is left empty.
                const float hole = (t - 0.55f) * 1.6f;
                if (d < hole * 0.8f) continue;
                const float level = 3 + 6 * (1 - d) + 1.5f * Hash(x / 3, y / 3, seed) - 2 * hole;
                // The red glow needs t between 0.55 and 0.7, which happens in one frame of each
                // series: BOOM5 at 4/7 and BLAST4 at 3/5.
                c.Set(x, y, d < 0.35f && t < 0.7f ? DitherShade(kRed, 5, x, y) : DitherShade(kGrey, level, x, y));
                continue;
            }
            // Brightness from the centre outwards, plus fine noise; the cooling heat lowers it, so
            // later frames have a smaller light core.
            const float e = (1.0f - d) * (0.6f + 0.6f * heat) + 0.15f * Hash(x, y, seed + 1);
            uint8_t col;
            // Each band stretches its slice of e over part of a ramp. The two light bands meet at
            // level 12: at e = 0.75 the lower one gives 4 + 8 * 0.25 * 4 = 12. Change a threshold
            // and its factor together, or a hard ring appears.
            if (e > 0.75f) col = DitherShade(kLight, 12 + 3 * (e - 0.75f) * 4, x, y);
            else if (e > 0.5f) col = DitherShade(kLight, 4 + 8 * (e - 0.5f) * 4, x, y);
            else if (e > 0.28f) col = DitherShade(kOrange, 7 + 6 * (e - 0.28f) * 4.5f, x, y);
            else col = DitherShade(kRed, 5 + 6 * e * 3.5f, x, y);
            c.Set(x, y, col);
        }
    return c;
}

void Explosions(DataFolder& out) {
    // Dividing by the last index makes the series start at exactly t = 0 and end at t = 1; change
    // the frame count and the divisor together.
    for (int k = 0; k < 8; ++k) out.Image(Num("BOOM", k + 1), Fireball(64, k / 7.0f, 7));
    for (int k = 0; k < 6; ++k) out.Image(Num("BLAST", k + 1), Fireball(32, k / 5.0f, 3));
    // Sparks: short rays from a hot point.
    for (int k = 0; k < 4; ++k) {
        Canvas c(16, 16);
        const float len = 2.0f + 2.2f * k;
        for (int ray = 0; ray < 7; ++ray) {
            // Seven evenly spaced rays, turned by 0.3 radians per frame. They start at 40 percent
            // of their length, so the middle opens as they grow and fade.
            const float a = ray * 2 * kPi / 7 + k * 0.3f;
            const int x0 = 8 + static_cast<int>(std::cos(a) * len * 0.4f), y0 = 8 + static_cast<int>(std::sin(a) * len * 0.4f);
            const int x1 = 8 + static_cast<int>(std::cos(a) * len), y1 = 8 + static_cast<int>(std::sin(a) * len);
            DrawLine(c, x0, y0, x1, y1, Shade(kLight, 14 - 3 * k));
        }
        if (k < 2) FillEllipse(c, 8, 8, 2.5f - k, 2.5f - k, Shade(kLight, 15));
        out.Image(Num("SPARK", k + 1), c);
    }
    // Muzzle flashes.
    for (int k = 0; k < 3; ++k) {
        Canvas c(16, 16);
        const float r = 7.0f - 2.0f * k;
        // The three ellipses go from large to small, since each covers the middle of the one
        // before.
        FillEllipse(c, 8, 8, r, r * 0.8f, Shade(kLight, 8 - k));
        FillEllipse(c, 8, 8, r * 0.6f, r * 0.5f, Shade(kLight, 13 - k));
        FillEllipse(c, 8, 8, r * 0.3f, r * 0.3f, Shade(kLight, 15));
        out.Image(Num("FLASH", k + 1), c);
    }
    // Smoke puffs for rocket trails, growing and thinning.
    for (int k = 0; k < 5; ++k) {
        Canvas c(14, 14);
        const float r = 2.5f + 1.0f * k;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x) {
                const float dx = x + 0.5f - 7, dy = y + 0.5f - 7;
                const float d = std::sqrt(dx * dx + dy * dy) / r;
                // Knocks out more pixels in each frame: none in the first, those with a Hash below
                // 0.48 in the last. With k as the seed the holes do not stay in place.
                if (d > 1.0f || Hash(x, y, k) < 0.12f * k) continue;
                c.Set(x, y, DitherShade(kGrey, 11 - 1.2f * k - 4 * d + 3 * (dy < 0 ? 0.5f : 0), x, y));
            }
        out.Image(Num("SMOKE", k + 1), c);
    }
    // Dust thrown up by a thumper's shock.
    for (int k = 0; k < 5; ++k) {
        Canvas c(28, 18);
        const float t = k / 4.0f;
        for (int blob = 0; blob < 6; ++blob) {
            // The blobs drift from 5 to 15 pixels either side of the middle for the outermost
            // pair. Even ones climb 6 pixels by the last frame and odd ones 12, which breaks up
            // the top edge.
            const float bx = 14 + (blob - 2.5f) * (2 + 4 * t), by = 14 - 6 * t * (1 + (blob % 2));
            ShadedEllipse(c, bx, by, 3 + 3 * t, 2.5f + 2 * t, kWood, 4 - 2 * t, 11 - 3 * t);
        }
        out.Image(Num("DUST", k + 1), c);
    }
    // Steam puffs spat by machines.
    for (int k = 0; k < 4; ++k) {
        Canvas c(24, 24);
        const float t = k / 3.0f;
        for (int blob = 0; blob < 4; ++blob) {
            // The four blobs sit about a quarter turn apart, and k turns them all by one radian
            // per frame. At t = 0 they lie on the same spot.
            const float a = blob * 1.6f + k;
            ShadedEllipse(c, 12 + std::cos(a) * 5 * t, 12 + std::sin(a) * 4 * t - 3 * t, 4 + 3 * t, 4 + 2.5f * t, kGrey, 7 - 2 * t, 15 - 2 * t);
        }
        out.Image(Num("SPIT", k + 1), c);
    }
    // A kick's impact star.
    for (int k = 0; k < 3; ++k) {
        Canvas c(20, 20);
        std::vector<Pt> star;
        const float outer = 5.0f + 3.0f * k, inner = outer * 0.45f;
        for (int p = 0; p < 16; ++p) {
            const float a = p * kPi / 8 + k * 0.2f;
            // Sixteen corners alternate between the two radii, which gives a star with eight
            // points.
            const float r = (p % 2) ? inner : outer;
            star.push_back({10 + std::cos(a) * r, 10 + std::sin(a) * r});
        }
        FillPolygon(c, star, Shade(kLight, 12 - 3 * k));
        FillEllipse(c, 10, 10, inner * 0.8f, inner * 0.8f, Shade(kLight, 15 - 2 * k));
        out.Image(Num("KICK_FX", k + 1), c);
    }
    // Pick-up sparkle: a ring that widens while stars twinkle on it.
    for (int k = 0; k < 5; ++k) {
        Canvas c(28, 28);
        const float r = 4 + 2.4f * k;
        // Sixty-four dots close the ring while it is small. At the last radius of 13.6 it is about
        // 85 pixels round, so it breaks into single dots.
        for (int a = 0; a < 64; ++a) {
            const float ang = a * 2 * kPi / 64;
            c.Set(static_cast<int>(14 + std::cos(ang) * r), static_cast<int>(14 + std::sin(ang) * r), Shade(kLight, 14 - 2 * k));
        }
        for (int s = 0; s < 4; ++s) {
            const float ang = s * kPi / 2 + k * 0.4f;
            const int sx = static_cast<int>(14 + std::cos(ang) * r), sy = static_cast<int>(14 + std::sin(ang) * r);
            FillRect(c, sx - 1, sy, sx + 1, sy, Shade(kLight, 15));
            FillRect(c, sx, sy - 1, sx, sy + 1, Shade(kLight, 15));
        }
        out.Image(Num("PICKUP", k + 1), c);
    }
}

// A crown of water rising and falling back, bottom on the water line.
Canvas Splash(int w, int h, float t, int seed) {
    Canvas c(w, h);
    // Rises from 0.4 to the full height at t = 0.4, then sinks to 0.34. Both halves give 1.0 at
    // the switch, so the crown does not jump.
    const float height = h * (t < 0.4f ? 0.4f + 1.5f * t : 1.0f - 1.1f * (t - 0.4f));
    const float spread = w * (0.25f + 0.22f * t);
    const int columns = 7;
    for (int k = 0; k < columns; ++k) {
        // Maps the seven columns to -1 to 1, with the fourth at 0.
        const float u = (k - (columns - 1) / 2.0f) / ((columns - 1) / 2.0f);
        // The square in u makes the outer columns 45 percent as tall as the middle one, before
        // Hash varies them.
        const float colH = height * (1.0f - 0.55f * u * u) * (0.8f + 0.4f * Hash(k, 0, seed));
        const float x = w / 2.0f + u * spread;
        ShadedCapsule(c, {x, static_cast<float>(h - 2)}, {x + u * 3, h - 2 - colH}, 2.0f + (1 - std::fabs(u)) * 1.5f, kMurk, 6, 15);
        // Loose drops fly ahead of the tips once the crown is up: from the third big frame (t =
        // 0.4) and the second small one (t = 0.33).
        if (t > 0.3f) FillEllipse(c, x + u * 5, h - 2 - colH - 2, 1.5f, 1.5f, Shade(kCyan, 13));
    }
    // Painted last so that the pool hides the feet of the columns.
    ShadedEllipse(c, w / 2.0f, h - 2.5f, spread + 3, 2.5f, kMurk, 7, 14);
    return c;
}

void Splashes(DataFolder& out) {
    for (int k = 0; k < 6; ++k) out.Image(Num("SPLASH_BIG", k + 1), Splash(48, 40, k / 5.0f, 5));
    for (int k = 0; k < 4; ++k) out.Image(Num("SPLASH_SMALL", k + 1), Splash(24, 20, k / 3.0f, 9));
    for (int k = 0; k < 3; ++k) {
        Canvas c(12, 8);
        // The two droplets part by r, at 2, 3.5 and 5 pixels, and climb one pixel per frame while
        // the ripple widens below them.
        const float r = 2 + 1.5f * k;
        FillEllipse(c, 6 - r, 6 - k, 1.0f, 1.0f, Shade(kCyan, 12));
        FillEllipse(c, 6 + r, 6 - k, 1.0f, 1.0f, Shade(kCyan, 12));
        FillEllipse(c, 6, 7 - k * 0.5f, r, 1.0f, Shade(kMurk, 12));
        out.Image(Num("DROPSPLASH", k + 1), c);
    }
    for (int k = 0; k < 2; ++k) {
        Canvas c(5, 8);
        FillEllipse(c, 2.5f, 5, 2.3f, 2.6f, Shade(kMurk, 10));
        // The triangle's base lies inside the ellipse, which joins the two into a teardrop.
        FillPolygon(c, {{2.5f, 0}, {4.5f, 5}, {0.5f, 5}}, Shade(kMurk, 10));
        // The highlight moves down one pixel in the second frame, the sole difference between the
        // two.
        c.Set(1, 4 + k, Shade(kCyan, 15));
        out.Image(Num("DROP", k + 1), c);
    }
}

void Bubbles(DataFolder& out) {
    // Hollow glassy rings: the rider inside stays visible.
    const Ramp ramps[2] = {kCyan, kMurk};
    const char* names[2] = {"BUBBLE_A", "BUBBLE_B"};
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 4; ++k) {
            Canvas c(60, 60);
            // Width and height swing a quarter cycle apart, so the bubble wobbles and frame 4
            // leads back into frame 1. Their sizes run 27.5 x 28.7, 28.7 x 27.5, 27.5 x 26.3 and
            // 26.3 x 27.5, which fits the half canvas of 30.
            const float sx = 27.5f + 1.2f * std::sin(k * kPi / 2), sy = 27.5f + 1.2f * std::cos(k * kPi / 2);
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x) {
                    const float dx = (x + 0.5f - 30) / sx, dy = (y + 0.5f - 30) / sy;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    // Keeps the outer 14 percent of the radius, a rim of about four pixels, and
                    // leaves the inside unpainted.
                    if (d > 1.0f || d < 0.86f) continue;
                    // Projects the rim's direction on (0.6, 0.8), a vector of length 1. Lit is 1
                    // at the upper left and 0 at the lower right, so levels run from 14 to 6.
                    const float lit = 0.5f - 0.5f * (dx * 0.6f + dy * 0.8f) / std::max(0.01f, d);
                    c.Set(x, y, DitherShade(ramps[b], 6 + 8 * lit, x, y));
                }
            FillEllipse(c, 19, 17, 4.5f, 2.6f, Shade(kGrey, 15));
            FillEllipse(c, 18, 17, 2.0f, 1.2f, kWhite);
            FillEllipse(c, 41, 44, 2.0f, 1.2f, Shade(ramps[b], 13));
            out.Image(Num(names[b], k + 1), c);
        }
    for (int k = 0; k < 4; ++k) {
        Canvas c(60, 60);
        const float r = 28 + 3 * k;
        for (int s = 0; s < 14; ++s) {
            const float a = s * 2 * kPi / 14 + k * 0.1f;
            const float x0 = 30 + std::cos(a) * r, y0 = 30 + std::sin(a) * r;
            // An offset of 1.4 radians is a little less than a right angle, so each shard lies
            // along the burst rim and tips slightly outwards.
            ShadedCapsule(c, {x0, y0}, {x0 + std::cos(a + 1.4f) * 3, y0 + std::sin(a + 1.4f) * 3}, 1.2f, kCyan, 8 - k, 15 - k);
        }
        out.Image(Num("POP", k + 1), c);
    }
}

void Parts(DataFolder& out) {
    for (int k = 0; k < 4; ++k) {
        // The parts turn by 45 degrees per frame, from 0 to 135.
        const float a = k * kPi / 4;
        {
            Canvas c(10, 10);  // a bolt tumbling
            ShadedCapsule(c, {5 - std::cos(a) * 3.5f, 5 - std::sin(a) * 3.5f}, {5 + std::cos(a) * 3.5f, 5 + std::sin(a) * 3.5f}, 1.3f, kSteel, 4, 14);
            // A head at one end only makes the bolt's direction readable in each frame.
            FillEllipse(c, 5 + std::cos(a) * 3.5f, 5 + std::sin(a) * 3.5f, 2.0f, 2.0f, Shade(kSteel, 9));
            Outline(c, Shade(kGrey, 1));
            out.Image(Num("PART_BOLT", k + 1), c);
        }
        {
            Canvas c(14, 14);  // a torn plate
            std::vector<Pt> p;
            for (int v = 0; v < 5; ++v) {
                const float ang = a + v * 2 * kPi / 5;
                const float r = v % 2 ? 5.5f : 4.0f;
                // Squashes the height by 1, 0.85, 0.5 and 0.85 over the frames, so the plate seems
                // to tilt as well as turn.
                p.push_back({7 + std::cos(ang) * r, 7 + std::sin(ang) * r * (0.5f + 0.5f * std::fabs(std::cos(a)))});
            }
            ShadedPolygon(c, p, kRust, 12, 4);
            Outline(c, Shade(kGrey, 1));
            out.Image(Num("PART_PLATE", k + 1), c);
        }
        {
            Canvas c(14, 14);  // a cog
            for (int t = 0; t < 8; ++t) {
                // The teeth are 45 degrees apart, so the cog turns by half of that per frame, and
                // teeth and gaps change places.
                const float ang = a / 2 + t * kPi / 4;
                FillEllipse(c, 7 + std::cos(ang) * 5, 7 + std::sin(ang) * 5, 1.5f, 1.5f, Shade(kSteel, 8));
            }
            ShadedEllipse(c, 7, 7, 4.8f, 4.8f, kSteel, 4, 13);
            FillEllipse(c, 7, 7, 1.5f, 1.5f, Shade(kGrey, 1));
            Outline(c, Shade(kGrey, 1));
            out.Image(Num("PART_GEAR", k + 1), c);
        }
        {
            Canvas c(12, 12);  // a glowing shard
            // Two opposite tips and a third corner almost at right angles, two pixels from the
            // centre, make a thin splinter. It gets no dark outline, unlike the bolt, plate and
            // cog.
            const Pt a0{6 + std::cos(a) * 5, 6 + std::sin(a) * 5}, a1{6 - std::cos(a) * 5, 6 - std::sin(a) * 5};
            FillPolygon(c, {a0, {6 + std::cos(a + 1.6f) * 2, 6 + std::sin(a + 1.6f) * 2}, a1}, Shade(kOrange, 10));
            DrawLine(c, static_cast<int>(a0.x), static_cast<int>(a0.y), 6, 6, Shade(kLight, 14));
            out.Image(Num("PART_SHARD", k + 1), c);
        }
        {
            Canvas c(12, 12);  // a spring
            for (int turn = 0; turn < 4; ++turn) {
                const float yy = 2.5f + turn * 2.2f;
                const float cs = std::cos(a), sn = std::sin(a);
                // Rotates a point about (6, 6), the middle of the canvas, so the coils can be laid
                // out upright and turned afterwards.
                auto rot = [&](float x, float y) { return Pt{6 + (x - 6) * cs - (y - 6) * sn, 6 + (x - 6) * sn + (y - 6) * cs}; };
                const Pt p0 = rot(2.5f, yy), p1 = rot(9.5f, yy + 1.1f);
                DrawLine(c, static_cast<int>(p0.x), static_cast<int>(p0.y), static_cast<int>(p1.x), static_cast<int>(p1.y), Shade(kSteel, 12 - turn));
            }
            out.Image(Num("PART_SPRING", k + 1), c);
        }
    }
}

void WaterSurface(DataFolder& out) {
    // The flood's surface: a band of waves across the whole play field,
    // whose bottom sits on the water line; drawn translucently.
    for (int k = 0; k < 6; ++k) {
        Canvas c(560, 22);
        // One sixth of a cycle per frame. The waves below use 1, -2 and 3 times this phase; whole
        // multiples bring each back to its start after six frames.
        const float ph = k * 2 * kPi / 6;
        for (int x = 0; x < 560; ++x) {
            // The wavelengths 80, 35 and 14 divide the width of 560 into 7, 16 and 40 waves, so
            // the band's ends match. The heights 2.6, 1.6 and 0.8 add up to 5, so the crest stays
            // between rows 0 and 10.
            const float wave = 5.0f + 2.6f * std::sin(x * 2 * kPi / 80 + ph) + 1.6f * std::sin(x * 2 * kPi / 35 - 2 * ph) +
                               0.8f * std::sin(x * 2 * kPi / 14 + 3 * ph);
            const int top = static_cast<int>(wave);
            for (int y = top; y < 22; ++y) {
                const float depth = static_cast<float>(y - top);
                float level = 11 - depth * 0.55f;
                if (depth < 1) level = 14;
                // Foam covers the top two rows in pairs of columns, and k deals a new pattern in
                // each frame.
                const bool foam = depth < 2 && Hash(x / 2, k, 17) < 0.5f;
                c.Set(x, y, foam ? Shade(kCyan, 14) : DitherShade(kMurk, level, x, y));
            }
        }
        out.Image(Num("QUORVANE", k + 1), c);
    }
}

}  // namespace

// Each painter builds its own canvases and shares nothing with the others but out, so none needs
// another's pictures.
void PaintEffects(DataFolder& out) {
    Explosions(out);
    Splashes(out);
    Bubbles(out);
    Parts(out);
    WaterSurface(out);
}

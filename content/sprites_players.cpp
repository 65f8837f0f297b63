// The eight player characters: one parametrised painter draws a diver in a
// pressure suit with helmet, visor and jetpack, in any pose, facing right;
// the left-facing frames are mirror images. Players differ in suit colour
// and, so that two of them can be told apart where they overlap, each by a
// mark of its own: what sticks out of the helmet (a fin, horns, a lamp, an
// antenna, ear pods), the helmet's shape, the pack on its back or the
// stripes of its suit. Suits of near colours get the most unlike marks.

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/painter.h"
#include "content/sprites.h"

namespace {

constexpr int kSize = 48;                  // frame width and height
constexpr float kCx = 24.0f;               // the hot spot is the frame centre
constexpr float kFootY = 44.0f;            // boots rest on this row: 20 below the hot spot
constexpr float kThigh = 7.0f, kShin = 7.0f, kUpperArm = 5.5f, kForearm = 5.0f;

enum class Mark {
    kFin,      // a tall crest from the brow to the nape
    kHorns,    // two horns in a V
    kLamp,     // a lamp on the brow
    kBucket,   // a flat-topped, square helmet with a slit visor
    kAntenna,  // one tall antenna with a glowing tip
    kHoops,    // light hoops around the whole suit
    kTanks,    // twin tall air tanks standing over the shoulders
    kEars,     // round pods at both sides of the helmet
};

struct Suit {
    Ramp main;
    Ramp trim;
    Mark mark;
};

// Clearly different colours, in participant order; of red, orange and
// pink, and of blue, cyan and purple, each has a mark of another kind.
constexpr Suit kSuits[8] = {
    {kRed, kAmber, Mark::kFin},     {kBlue, kCyan, Mark::kHorns},    {kGreen, kAmber, Mark::kLamp},
    {kAmber, kGrey, Mark::kBucket}, {kPurple, kPink, Mark::kAntenna}, {kCyan, kBlue, Mark::kHoops},
    {kOrange, kGrey, Mark::kTanks}, {kPink, kPurple, Mark::kEars},
};

enum class View { kSide, kFront, kBack };

struct Pose {
    View view = View::kSide;
    float hipY = kFootY - kThigh - kShin;  // legs straight
    float lean = 0.0f;                     // torso tilt forward, radians
    float thighF = 0, shinF = 0, thighB = 0, shinB = 0;  // from straight down, + is forward
    float armF = 0.3f, armB = -0.2f;                     // from straight down, + is forward
    float foreF = 0.0f, foreB = 0.0f;                    // forearm bend
    bool gun = true;
    int muzzle = 0;   // 0 none, 1 big flash, 2 small
    int flame = 0;    // jetpack flame, 0 none, 1..4 flicker, 5 small, 6 medium
    int stars = -1;   // stunned: star phase
    float visor = 0;  // front view: visor offset to the right
    float headTilt = 0;
};

Pt At(Pt a, float angle, float length) {  // angle from straight down, + toward +x
    return {a.x + std::sin(angle) * length, a.y + std::cos(angle) * length};
}

struct Figure {
    Pt hip, chest, neck, head, shoulder;
    Pt kneeF, footF, kneeB, footB;
    Pt elbowF, handF, elbowB, handB;
    Pt muzzle;  // where shots leave
};

Figure Build(const Pose& p) {
    Figure f;
    f.hip = {kCx, p.hipY};
    f.chest = At(f.hip, 3.14159f + p.lean, 10.0f);
    f.neck = At(f.hip, 3.14159f + p.lean, 13.0f);
    f.head = At(f.hip, 3.14159f + p.lean + p.headTilt, 18.5f);
    f.shoulder = At(f.hip, 3.14159f + p.lean, 11.5f);
    f.kneeF = At(f.hip, p.thighF, kThigh);
    f.footF = At(f.kneeF, p.thighF - p.shinF, kShin);
    f.kneeB = At(f.hip, p.thighB, kThigh);
    f.footB = At(f.kneeB, p.thighB - p.shinB, kShin);
    f.elbowF = At(f.shoulder, p.armF, kUpperArm);
    f.handF = At(f.elbowF, p.armF + p.foreF, kForearm);
    f.elbowB = At(f.shoulder, p.armB, kUpperArm);
    f.handB = At(f.elbowB, p.armB + p.foreB, kForearm);
    f.muzzle = At(f.handF, p.armF + p.foreF, 7.0f);
    return f;
}

void Flame(Canvas& c, Pt nozzle, int frame, float size) {
    if (frame <= 0) return;
    const float len = (frame == 5 ? 4.0f : frame == 6 ? 7.0f : 9.0f + (frame % 2) * 2.0f + (frame == 3 ? 1 : 0)) * size;
    const float wob = (frame % 2 ? 0.6f : -0.6f);
    FillEllipse(c, nozzle.x + wob * 0.5f, nozzle.y + len * 0.5f, 2.6f * size, len * 0.55f, Shade(kOrange, 9));
    FillEllipse(c, nozzle.x, nozzle.y + len * 0.4f, 1.8f * size, len * 0.4f, Shade(kLight, 10));
    FillEllipse(c, nozzle.x, nozzle.y + len * 0.25f, 1.0f * size, len * 0.25f, Shade(kLight, 15));
}

void MuzzleFlash(Canvas& c, Pt m, float angle, int kind) {
    if (!kind) return;
    const float r = kind == 1 ? 4.5f : 2.8f;
    const Pt tip = At(m, angle, r * 0.6f);
    FillEllipse(c, tip.x, tip.y, r, r, Shade(kLight, 9));
    FillEllipse(c, tip.x, tip.y, r * 0.6f, r * 0.6f, Shade(kLight, 13));
    FillEllipse(c, tip.x, tip.y, r * 0.3f, r * 0.3f, Shade(kLight, 15));
    if (kind == 1)
        for (int k = -1; k <= 1; ++k) {
            const Pt ray = At(tip, angle + k * 0.7f, r + 2.5f);
            DrawLine(c, static_cast<int>(tip.x), static_cast<int>(tip.y), static_cast<int>(ray.x), static_cast<int>(ray.y), Shade(kLight, 12));
        }
}

void Boot(Canvas& c, Pt foot, float toe) {
    FillEllipse(c, foot.x + toe, foot.y - 1.0f, 3.4f, 2.0f, Shade(kGrey, 3));
    FillRect(c, static_cast<int>(foot.x + toe - 2.5f), static_cast<int>(foot.y - 1), static_cast<int>(foot.x + toe + 2.5f), static_cast<int>(foot.y - 1), Shade(kGrey, 6));
}

void Gun(Canvas& c, Pt hand, float angle) {
    const Pt end = At(hand, angle, 7.0f);
    ShadedCapsule(c, hand, end, 1.6f, kSteel, 3, 11);
    const Pt grip = At(hand, angle - 1.5708f, 2.0f);
    FillEllipse(c, grip.x, grip.y, 1.0f, 1.0f, Shade(kGrey, 2));
    c.Set(static_cast<int>(end.x), static_cast<int>(end.y), Shade(kGrey, 1));
}

// What sticks out of the helmet goes behind it, so the helmet's own edge
// stays clean.
void HelmetMarkBehind(Canvas& c, Pt head, const Suit& s, View view) {
    const bool side = view == View::kSide;
    switch (s.mark) {
        case Mark::kFin:
            if (side) {
                FillPolygon(c, {{head.x - 6.5f, head.y - 1}, {head.x - 3.5f, head.y - 9.5f}, {head.x + 1.5f, head.y - 10.5f},
                                {head.x + 3.5f, head.y - 5}}, Shade(s.main, 9));
                DrawLine(c, static_cast<int>(head.x - 3), static_cast<int>(head.y - 9), static_cast<int>(head.x + 1), static_cast<int>(head.y - 10), Shade(s.main, 13));
            } else {
                FillRect(c, static_cast<int>(head.x - 1), static_cast<int>(head.y - 11), static_cast<int>(head.x + 1), static_cast<int>(head.y - 4), Shade(s.main, 9));
                FillRect(c, static_cast<int>(head.x - 1), static_cast<int>(head.y - 11), static_cast<int>(head.x - 1), static_cast<int>(head.y - 5), Shade(s.main, 13));
            }
            break;
        case Mark::kHorns:
            for (int k : {-1, 1}) {
                const float bx = head.x + k * 3.0f, tx = head.x + k * 6.5f;
                ShadedCapsule(c, {bx, head.y - 4}, {tx, head.y - 10}, 1.2f, s.main, 6, 13);
                FillEllipse(c, tx, head.y - 10.3f, 1.4f, 1.4f, Shade(s.trim, 13));
            }
            break;
        case Mark::kAntenna:
            DrawLine(c, static_cast<int>(head.x - 1), static_cast<int>(head.y - 5), static_cast<int>(head.x - 2), static_cast<int>(head.y - 13), Shade(kGrey, 10));
            FillEllipse(c, head.x - 2, head.y - 13.5f, 2.0f, 2.0f, Shade(s.main, 11));
            c.Set(static_cast<int>(head.x - 3), static_cast<int>(head.y - 15), Shade(s.trim, 15));
            break;
        default: break;
    }
}

void Helmet(Canvas& c, Pt head, const Suit& s, View view, float visor) {
    HelmetMarkBehind(c, head, s, view);
    if (s.mark == Mark::kBucket) {
        // A square helmet with a flat top and a brim in the suit's colour.
        BevelBox(c, static_cast<int>(head.x - 6), static_cast<int>(head.y - 7), static_cast<int>(head.x + 6), static_cast<int>(head.y + 5), kSteel, 10);
        FillRect(c, static_cast<int>(head.x - 7), static_cast<int>(head.y - 8), static_cast<int>(head.x + 7), static_cast<int>(head.y - 7), Shade(s.main, 11));
        if (view == View::kBack) return;
        const float vx = view == View::kSide ? head.x + 2.5f : head.x + visor;
        FillRect(c, static_cast<int>(vx - 3), static_cast<int>(head.y - 1), static_cast<int>(vx + 3), static_cast<int>(head.y + 1), Shade(kCyan, 6));
        FillRect(c, static_cast<int>(vx - 2), static_cast<int>(head.y - 1), static_cast<int>(vx + 2), static_cast<int>(head.y - 1), Shade(kCyan, 13));
        return;
    }
    ShadedEllipse(c, head.x, head.y, 6.2f, 6.0f, kSteel, 4, 14);
    // A coloured crest stripe keeps the player recognisable from behind too.
    FillRect(c, static_cast<int>(head.x - 1), static_cast<int>(head.y - 6), static_cast<int>(head.x), static_cast<int>(head.y - 3), Shade(s.main, 11));
    if (s.mark == Mark::kLamp) {
        // Seen from behind, the lamp's housing and its cable.
        const float lx = view == View::kSide ? head.x + 3.0f : head.x;
        ShadedEllipse(c, lx, head.y - 5.5f, 2.8f, 2.4f, kSteel, 5, 10);
        if (view == View::kBack)
            DrawLine(c, static_cast<int>(lx), static_cast<int>(head.y - 4), static_cast<int>(lx), static_cast<int>(head.y + 4), Shade(s.main, 10));
        else
            FillEllipse(c, lx + (view == View::kSide ? 0.8f : 0.0f), head.y - 5.5f, 1.6f, 1.4f, Shade(kLight, 15));
    }
    if (s.mark == Mark::kEars) {
        // Round pods over the ears, like a diver's headphones, standing out
        // of the helmet's outline.
        if (view == View::kSide) {
            ShadedEllipse(c, head.x - 4.0f, head.y - 0.5f, 3.6f, 3.8f, s.main, 5, 13);
            FillEllipse(c, head.x - 4.0f, head.y - 0.5f, 1.3f, 1.3f, Shade(s.trim, 12));
        } else {
            for (int k : {-1, 1}) {
                ShadedEllipse(c, head.x + k * 6.8f, head.y - 0.5f, 2.8f, 3.6f, s.main, 5, 13);
                FillEllipse(c, head.x + k * 7.2f, head.y - 0.5f, 1.0f, 1.2f, Shade(s.trim, 12));
            }
        }
    }
    if (view == View::kSide) {
        FillEllipse(c, head.x + 2.6f, head.y + 0.3f, 3.4f, 3.0f, Shade(kCyan, 5));
        FillEllipse(c, head.x + 3.0f, head.y - 0.6f, 2.0f, 1.4f, Shade(kCyan, 11));
        c.Set(static_cast<int>(head.x + 3), static_cast<int>(head.y - 1), Shade(kCyan, 15));
    } else if (view == View::kFront) {
        FillEllipse(c, head.x + visor, head.y + 0.5f, 4.4f, 3.0f, Shade(kCyan, 5));
        FillEllipse(c, head.x + visor - 0.8f, head.y - 0.3f, 2.6f, 1.3f, Shade(kCyan, 11));
        c.Set(static_cast<int>(head.x + visor - 2), static_cast<int>(head.y - 1), Shade(kCyan, 15));
    } else {
        FillRect(c, static_cast<int>(head.x - 3), static_cast<int>(head.y + 2), static_cast<int>(head.x + 3), static_cast<int>(head.y + 3), Shade(kSteel, 3));
    }
}

// Light hoops around every part of the suit painted in its main colour.
void Hoops(Canvas& c, const Suit& s) {
    if (s.mark != Mark::kHoops) return;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const uint8_t p = c.Get(x, y);
            if (p != kClear && p >= s.main && p < s.main + 16 && y % 4 == 1) c.Set(x, y, Shade(kGrey, p - s.main > 6 ? 15 : 12));
        }
}

// The pack on the back, seen from the side: one round tank, or the twin
// tall tanks that stand over the shoulders.
void SidePack(Canvas& c, const Suit& s, Pt packTop, Pt packBottom) {
    if (s.mark == Mark::kTanks) {
        const Pt top{packTop.x - 1.0f, packTop.y - 12.0f};
        ShadedCapsule(c, top, packBottom, 3.0f, kSteel, 3, 12);
        FillEllipse(c, top.x, top.y - 1.5f, 2.6f, 1.8f, Shade(s.main, 10));
        FillRect(c, static_cast<int>(top.x - 2), static_cast<int>(top.y + 4), static_cast<int>(top.x + 2), static_cast<int>(top.y + 5), Shade(s.main, 8));
        return;
    }
    ShadedCapsule(c, packTop, packBottom, 3.0f, kSteel, 3, 12);
    FillRect(c, static_cast<int>(packTop.x - 2), static_cast<int>(packTop.y + 3), static_cast<int>(packTop.x + 1), static_cast<int>(packTop.y + 4), Shade(kAmber, 10));
}

void Stars(Canvas& c, Pt head, int phase) {
    for (int k = 0; k < 3; ++k) {
        const float a = (phase * 0.5f + k * 2.094f);
        const float sx = head.x + std::cos(a) * 8.0f, sy = head.y - 8.0f + std::sin(a) * 2.5f;
        const uint8_t col = Shade(kLight, 12 + (k + phase) % 4);
        c.Set(static_cast<int>(sx), static_cast<int>(sy), col);
        c.Set(static_cast<int>(sx) - 1, static_cast<int>(sy), Shade(kAmber, 10));
        c.Set(static_cast<int>(sx) + 1, static_cast<int>(sy), Shade(kAmber, 10));
        c.Set(static_cast<int>(sx), static_cast<int>(sy) - 1, Shade(kAmber, 10));
        c.Set(static_cast<int>(sx), static_cast<int>(sy) + 1, Shade(kAmber, 10));
    }
}

Canvas PaintSide(const Suit& s, const Pose& p) {
    Canvas c(kSize, kSize);
    const Figure f = Build(p);
    // Back limbs first, in darker shades, so the body reads in depth.
    ShadedCapsule(c, f.shoulder, f.elbowB, 2.0f, s.main, 2, 8);
    ShadedCapsule(c, f.elbowB, f.handB, 1.8f, s.main, 2, 8);
    ShadedCapsule(c, f.hip, f.kneeB, 2.6f, s.main, 2, 8);
    ShadedCapsule(c, f.kneeB, f.footB, 2.3f, s.main, 2, 7);
    Boot(c, f.footB, 1.0f);
    // Jetpack on the back, with its nozzle under it.
    const Pt packTop = At(f.chest, -1.5708f + p.lean, 5.5f);
    const Pt packBottom = At(packTop, p.lean, 10.0f);
    SidePack(c, s, packTop, packBottom);
    Flame(c, {packBottom.x, packBottom.y + 2.5f}, p.flame, 1.0f);
    // Torso with chest plate and belt.
    ShadedCapsule(c, f.hip, f.chest, 5.0f, s.main, 3, 13);
    ShadedEllipse(c, f.chest.x + 1.5f, f.chest.y + 1.0f, 3.2f, 3.0f, s.trim, 5, 13);
    const Pt belt = At(f.hip, 3.14159f + p.lean, 1.5f);
    FillRect(c, static_cast<int>(belt.x - 4), static_cast<int>(belt.y), static_cast<int>(belt.x + 4), static_cast<int>(belt.y + 1), Shade(kGrey, 3));
    c.Set(static_cast<int>(belt.x + 2), static_cast<int>(belt.y), Shade(kAmber, 12));
    // Front leg.
    ShadedCapsule(c, f.hip, f.kneeF, 2.7f, s.main, 4, 13);
    ShadedCapsule(c, f.kneeF, f.footF, 2.4f, s.main, 3, 12);
    FillEllipse(c, f.kneeF.x, f.kneeF.y, 1.6f, 1.6f, Shade(s.trim, 9));
    Boot(c, f.footF, 1.2f);
    Helmet(c, f.head, s, View::kSide, 0);
    // Front arm with the gun.
    ShadedCapsule(c, f.shoulder, f.elbowF, 2.1f, s.main, 4, 13);
    ShadedCapsule(c, f.elbowF, f.handF, 1.9f, s.main, 4, 13);
    FillEllipse(c, f.handF.x, f.handF.y, 1.7f, 1.7f, Shade(kGrey, 4));
    if (p.gun) Gun(c, f.handF, p.armF + p.foreF);
    MuzzleFlash(c, f.muzzle, p.armF + p.foreF, p.muzzle);
    if (p.stars >= 0) Stars(c, f.head, p.stars);
    Hoops(c, s);
    Outline(c, Shade(kGrey, 1));
    return c;
}

// Facing the viewer (turns, stunned, captured) or with the back to him
// (climbing). Legs and arms are given for the figure's right and left side.
struct FrontPose {
    View view = View::kFront;
    float hipY = kFootY - kThigh - kShin;
    float legL = 0.15f, legR = 0.15f;    // outward spread
    float kneeL = 0, kneeR = 0;          // knee bend: feet come up
    float armL = 0.35f, armR = 0.35f;    // outward, 3.1 = straight up
    float visor = 0;
    int flame = 0;
    int stars = -1;
    bool gunUp = false;
    int muzzle = 0;
    float squash = 1.0f;  // torso length factor (ducking)
};

Canvas PaintFront(const Suit& s, const FrontPose& p, Pt* muzzleOut = nullptr) {
    Canvas c(kSize, kSize);
    const Pt hip{kCx, p.hipY};
    const Pt chest{kCx, p.hipY - 10.0f * p.squash};
    const Pt shoulderL{kCx - 4.5f, p.hipY - 11.0f * p.squash}, shoulderR{kCx + 4.5f, p.hipY - 11.0f * p.squash};
    const Pt head{kCx, p.hipY - 17.5f * p.squash - (1 - p.squash) * 1.0f};
    const bool back = p.view == View::kBack;
    auto leg = [&](float side, float spread, float knee) {
        const Pt h{hip.x + side * 2.5f, hip.y};
        const Pt k = At(h, side * spread, kThigh);
        const Pt ft = {k.x + side * knee * 2.0f, k.y + kShin * (1.0f - knee * 0.6f)};
        ShadedCapsule(c, h, k, 2.7f, s.main, 3, 12);
        ShadedCapsule(c, k, ft, 2.4f, s.main, 3, 11);
        FillEllipse(c, ft.x, ft.y - 1, 2.4f, 2.0f, Shade(kGrey, 3));
    };
    auto arm = [&](Pt sh, float side, float angle, bool gun) {
        const Pt e = At(sh, side * angle, kUpperArm);
        const Pt h = At(e, side * angle * 1.05f, kForearm);
        ShadedCapsule(c, sh, e, 2.1f, s.main, 3, 13);
        ShadedCapsule(c, e, h, 1.9f, s.main, 3, 13);
        FillEllipse(c, h.x, h.y, 1.7f, 1.7f, Shade(kGrey, 4));
        if (gun) {
            Gun(c, h, side * angle * 1.05f);
            const Pt m = At(h, side * angle * 1.05f, 7.0f);
            if (muzzleOut) *muzzleOut = m;
            MuzzleFlash(c, m, side * angle * 1.05f, p.muzzle);
        }
    };
    if (!back) {  // the pack shows at both sides behind the body, flames below
        if (s.mark == Mark::kTanks) {
            for (int k : {-1, 1}) {
                ShadedCapsule(c, {kCx + k * 6.5f, chest.y - 9}, {kCx + k * 6.0f, chest.y + 7}, 2.6f, kSteel, 2, 10);
                FillEllipse(c, kCx + k * 6.5f, chest.y - 10.5f, 2.3f, 1.6f, Shade(s.main, 10));
            }
        } else {
            ShadedEllipse(c, kCx, chest.y + 3, 7.5f, 6.0f, kSteel, 2, 9);
        }
        Flame(c, {kCx - 5, chest.y + 9.5f}, p.flame, 0.8f);
        Flame(c, {kCx + 5, chest.y + 9.5f}, p.flame, 0.8f);
    }
    leg(-1, p.legL, p.kneeL);
    leg(1, p.legR, p.kneeR);
    ShadedCapsule(c, hip, chest, 5.6f, s.main, 3, 13);
    if (!back) {
        ShadedEllipse(c, kCx, chest.y + 1.5f, 3.6f, 3.0f, s.trim, 5, 13);
    } else if (s.mark == Mark::kTanks) {
        for (int k : {-1, 1}) {
            ShadedCapsule(c, {kCx + k * 3.0f, chest.y - 9}, {kCx + k * 3.0f, chest.y + 9}, 2.6f, kSteel, 3, 12);
            FillEllipse(c, kCx + k * 3.0f, chest.y - 10.5f, 2.3f, 1.6f, Shade(s.main, 10));
        }
        Flame(c, {kCx, chest.y + 12}, p.flame, 1.0f);
    } else {
        const Pt top{kCx, chest.y - 1}, bottom{kCx, chest.y + 9};
        ShadedCapsule(c, top, bottom, 4.0f, kSteel, 3, 12);
        FillRect(c, static_cast<int>(kCx - 3), static_cast<int>(chest.y + 2), static_cast<int>(kCx + 3), static_cast<int>(chest.y + 3), Shade(kAmber, 10));
        Flame(c, {kCx, bottom.y + 3}, p.flame, 1.0f);
    }
    FillRect(c, static_cast<int>(kCx - 5), static_cast<int>(hip.y - 1), static_cast<int>(kCx + 5), static_cast<int>(hip.y), Shade(kGrey, 3));
    Helmet(c, head, s, p.view, p.visor);
    arm(shoulderL, -1, p.armL, false);
    arm(shoulderR, 1, p.armR, p.gunUp);
    if (p.stars >= 0) Stars(c, head, p.stars);
    Hoops(c, s);
    Outline(c, Shade(kGrey, 1));
    return c;
}

// ---- the frame table ------------------------------------------------------

struct Frame {
    std::string image;  // without the P<n>_ prefix
    float delay;
};

struct Sequence {
    std::string label;
    std::vector<Frame> frames;
};

struct Spot {
    std::string label;
    int x, y;
};

// Poses by name, facing right. Mirrored names end in L.
using Painter = std::function<Canvas(const Suit&)>;

struct Sheet {
    std::vector<std::pair<std::string, Painter>> images;
    std::vector<Sequence> sequences;
    std::vector<Spot> spots;
};

constexpr float kPi = 3.14159265f;

Pose Walk(int k) {
    Pose p;
    const float ph = (k + 1) / 6.0f * 2 * kPi;
    const float sw = std::sin(ph);
    p.thighF = 0.55f * sw;
    p.thighB = -0.55f * sw;
    p.shinF = sw < 0 ? -0.7f * sw : 0.1f;
    p.shinB = sw > 0 ? 0.7f * sw : 0.1f;
    p.hipY -= 0.8f * std::fabs(std::cos(ph)) - 0.8f;
    // The gun is carried low and forward, the free arm swings.
    p.armF = 0.55f + 0.08f * sw;
    p.foreF = 0.75f;
    p.armB = -0.45f * sw;
    p.lean = 0.06f;
    return p;
}

Pose Stand() { return Walk(5); }

Pose Air(bool launch) {
    Pose p;
    if (launch) {
        p.hipY += 3;
        p.thighF = 0.6f, p.shinF = 1.2f, p.thighB = 0.2f, p.shinB = 1.0f;
        p.lean = 0.2f;
        p.armF = 1.0f, p.armB = -0.8f;
    } else {
        p.hipY -= 1;
        p.thighF = 1.1f, p.shinF = 1.4f, p.thighB = -0.3f, p.shinB = 0.4f;
        p.armF = 1.5f, p.armB = 0.9f;
        p.lean = 0.05f;
    }
    return p;
}

Pose Jet(int flame) {
    Pose p;
    p.hipY -= 1;
    p.thighF = 0.35f, p.shinF = 0.5f, p.thighB = -0.15f, p.shinB = 0.3f;
    p.armF = 0.7f, p.foreF = 0.7f, p.armB = -0.3f;
    p.lean = 0.12f;
    p.flame = flame;
    return p;
}

Pose Duck(bool full) {
    Pose p;
    if (full) {
        p.hipY = kFootY - 6.5f;
        p.thighF = 1.45f, p.shinF = 2.7f, p.thighB = 0.9f, p.shinB = 2.4f;
        p.lean = 0.5f;
        p.armF = 1.45f, p.foreF = 0.1f, p.armB = 0.3f;
    } else {
        p.hipY = kFootY - 10.5f;
        p.thighF = 0.9f, p.shinF = 1.7f, p.thighB = 0.5f, p.shinB = 1.4f;
        p.lean = 0.3f;
        p.armF = 1.35f, p.armB = 0.0f;
    }
    return p;
}

Pose Aim(Pose p, int muzzle, bool up) {
    if (up) {
        p.armF = kPi - 0.08f, p.foreF = 0.0f;
    } else {
        p.armF = kPi / 2 - p.lean, p.foreF = 0.0f;
    }
    p.muzzle = muzzle;
    if (muzzle == 2) p.armF -= 0.12f;  // recoil
    return p;
}

Pose Kick(int k) {
    Pose p;
    p.armF = 0.9f, p.armB = -0.6f;
    if (k == 0) p.thighF = 1.3f, p.shinF = 1.8f, p.lean = -0.1f;
    if (k == 1) p.thighF = 1.55f, p.shinF = 0.0f, p.lean = -0.25f, p.thighB = -0.1f, p.armB = -1.0f;
    if (k == 2) p.thighF = 0.9f, p.shinF = 1.1f, p.lean = -0.05f;
    return p;
}

Sheet BuildSheet() {
    Sheet s;
    auto side = [&](const std::string& name, Pose pose) {
        s.images.push_back({name + "R", [pose](const Suit& u) { return PaintSide(u, pose); }});
        s.images.push_back({name + "L", [pose](const Suit& u) { return Mirror(PaintSide(u, pose)); }});
    };
    auto front = [&](const std::string& name, FrontPose pose) {
        s.images.push_back({name, [pose](const Suit& u) { return PaintFront(u, pose); }});
    };
    // Sequences whose frames come in a right and a left version.
    auto pair = [&](const std::string& label, const std::vector<std::string>& names, float delay) {
        Sequence r{label + " RIGHT", {}}, l{label + " LEFT", {}};
        for (const std::string& n : names) r.frames.push_back({n + "R", delay}), l.frames.push_back({n + "L", delay});
        s.sequences.push_back(l);
        s.sequences.push_back(r);
    };
    auto single = [&](const std::string& label, const std::vector<std::string>& names, float delay) {
        Sequence q{label, {}};
        for (const std::string& n : names) q.frames.push_back({n, delay});
        s.sequences.push_back(q);
    };

    for (int k = 0; k < 6; ++k) side("WALK" + std::to_string(k + 1), Walk(k));
    side("JUMP1", Air(true));
    side("JUMP2", Air(false));
    for (int k = 1; k <= 4; ++k) side("JET" + std::to_string(k), Jet(k));
    side("JETON1", Jet(5));
    side("JETON2", Jet(6));
    side("JETOFF1", Jet(6));
    {
        Pose p = Jet(0);
        p.thighF = 0.6f, p.shinF = 0.8f;
        side("JETOFF2", p);
    }
    side("DUCK1", Duck(false));
    side("DUCK2", Duck(true));
    side("FIRE1", Aim(Stand(), 1, false));
    side("FIRE2", Aim(Stand(), 2, false));
    side("AFIRE1", Aim(Air(false), 1, false));
    side("AFIRE2", Aim(Air(false), 2, false));
    side("AFIREUP1", Aim(Air(false), 1, true));
    side("AFIREUP2", Aim(Air(false), 2, true));
    side("JFIRE1", Aim(Jet(1), 1, false));
    side("JFIRE2", Aim(Jet(3), 2, false));
    side("JFIREUP1", Aim(Jet(2), 1, true));
    side("JFIREUP2", Aim(Jet(4), 2, true));
    side("DFIRE1", Aim(Duck(true), 1, false));
    side("DFIRE2", Aim(Duck(true), 2, false));
    for (int k = 0; k < 3; ++k) side("KICK" + std::to_string(k + 1), Kick(k));

    // Turns: a frame three-quarters to the left, one to the front, one to the right.
    for (int k = 0; k < 3; ++k) {
        FrontPose t;
        t.visor = (k - 1) * 2.0f;
        t.armL = 0.3f, t.armR = 0.3f;
        front("TURN" + std::to_string(k + 1), t);
        FrontPose a = t;
        a.hipY -= 1, a.kneeL = 0.8f, a.kneeR = 0.8f, a.armL = 1.3f, a.armR = 1.3f;
        front("ATURN" + std::to_string(k + 1), a);
        FrontPose j = t;
        j.hipY -= 1, j.kneeL = 0.3f, j.kneeR = 0.3f, j.flame = 1 + k;
        front("JTURN" + std::to_string(k + 1), j);
        FrontPose d = t;
        d.hipY = kFootY - 9, d.squash = 0.8f, d.legL = 0.9f, d.legR = 0.9f, d.kneeL = 1.0f, d.kneeR = 1.0f;
        front("DTURN" + std::to_string(k + 1), d);
    }
    for (int k = 0; k < 2; ++k) {
        FrontPose u;
        u.armR = kPi - 0.1f, u.gunUp = true, u.muzzle = k + 1, u.armL = 0.5f;
        front("FIREUP" + std::to_string(k + 1), u);
    }
    for (int k = 0; k < 4; ++k) {
        FrontPose st;
        st.hipY = kFootY - 11, st.squash = 0.85f, st.legL = 0.5f, st.legR = 0.5f, st.kneeL = 0.7f, st.kneeR = 0.7f;
        st.armL = 0.15f + 0.1f * (k % 2), st.armR = 0.25f - 0.1f * (k % 2), st.stars = k, st.visor = (k % 2) ? 1.5f : -1.5f;
        front("STUN" + std::to_string(k + 1), st);
        FrontPose cap;
        cap.hipY = kFootY - 9, cap.squash = 0.9f, cap.legL = 0.6f, cap.legR = 0.6f, cap.kneeL = 1.2f, cap.kneeR = 1.2f;
        cap.armL = 1.8f + 0.5f * std::sin(k * kPi / 2), cap.armR = 1.8f + 0.5f * std::cos(k * kPi / 2);
        front("CAUGHT" + std::to_string(k + 1), cap);
        FrontPose cl;
        cl.view = View::kBack;
        const bool odd = k % 2;
        cl.armL = odd ? 2.9f : 2.3f, cl.armR = odd ? 2.3f : 2.9f;
        cl.kneeL = odd ? 0.0f : 0.8f, cl.kneeR = odd ? 0.8f : 0.0f;
        cl.legL = 0.25f, cl.legR = 0.25f;
        front("CLIMB" + std::to_string(k + 1), cl);
    }

    const float walk = 0.09f, fire = 0.07f;
    pair("WALK", {"WALK1", "WALK2", "WALK3", "WALK4", "WALK5", "WALK6"}, walk);
    single("WALK LEFT RIGHT", {"TURN1", "TURN2", "TURN3"}, 0.05f);
    pair("JUMP", {"JUMP1", "JUMP2"}, 0.08f);
    single("JUMP LEFT RIGHT", {"ATURN1", "ATURN2", "ATURN3"}, 0.05f);
    pair("JET", {"JET1", "JET2", "JET3", "JET4"}, 0.06f);
    single("JET LEFT RIGHT", {"JTURN1", "JTURN2", "JTURN3"}, 0.05f);
    pair("DUCK", {"DUCK1", "DUCK2"}, 0.05f);
    single("DUCK LEFT RIGHT", {"DTURN1", "DTURN2", "DTURN3"}, 0.05f);
    pair("WALK FIRE", {"FIRE1", "FIRE2"}, fire);
    single("WALK FIRE UP", {"FIREUP1", "FIREUP2"}, fire);
    pair("JUMP FIRE", {"AFIRE1", "AFIRE2"}, fire);
    pair("JUMP FIRE UP", {"AFIREUP1", "AFIREUP2"}, fire);
    pair("JET FIRE", {"JFIRE1", "JFIRE2"}, fire);
    pair("JET FIRE UP", {"JFIREUP1", "JFIREUP2"}, fire);
    pair("DUCK FIRE", {"DFIRE1", "DFIRE2"}, fire);
    single("STUNNED", {"STUN1", "STUN2", "STUN3", "STUN4", "STUN1", "STUN2", "STUN3", "STUN4"}, 0.1f);
    single("CAPTURED", {"CAUGHT1", "CAUGHT2", "CAUGHT3", "CAUGHT4"}, 0.15f);
    single("CLIMBING", {"CLIMB1", "CLIMB2", "CLIMB3", "CLIMB4"}, 0.1f);
    pair("KICK", {"KICK1", "KICK2", "KICK3"}, 0.07f);
    pair("JET ON", {"JETON1", "JETON2"}, 0.06f);
    pair("JET OFF", {"JETOFF1", "JETOFF2"}, 0.06f);

    // Firing spots: where the muzzle of the posed gun is, relative to the
    // hot spot (x right, y down).
    auto spotOf = [&](const std::string& label, const Pose& p) {
        const Pt m = Build(p).muzzle;
        const int x = static_cast<int>(std::lround(m.x - kCx)), y = static_cast<int>(std::lround(m.y - kSize / 2.0f));
        s.spots.push_back({label + " LEFT", -x, y});
        s.spots.push_back({label + " RIGHT", x, y});
    };
    spotOf("WALK FIRE", Aim(Stand(), 0, false));
    spotOf("JUMP FIRE", Aim(Air(false), 0, false));
    spotOf("JUMP FIRE UP", Aim(Air(false), 0, true));
    spotOf("JET FIRE", Aim(Jet(1), 0, false));
    spotOf("JET FIRE UP", Aim(Jet(2), 0, true));
    spotOf("DUCK FIRE", Aim(Duck(true), 0, false));
    {
        FrontPose u;
        u.armR = kPi - 0.1f, u.gunUp = true;
        Pt m{0, 0};
        PaintFront(kSuits[0], u, &m);
        s.spots.push_back({"WALK FIRE UP", static_cast<int>(std::lround(m.x - kCx)), static_cast<int>(std::lround(m.y - kSize / 2.0f))});
    }
    // Low enough to drop from, high enough that a laid mine or thumper
    // starts with its foot line above the layer's feet.
    s.spots.push_back({"FIRE DOWN", 0, 8});
    return s;
}

// The player's own icon for its side panel, on the line of its deaths: its
// head and shoulders with its mark, framed like the other panel icons, a
// small red cross in the corner.
Canvas PanelIcon(const Suit& s) {
    Canvas c(16, 14);
    BevelBox(c, 0, 0, 15, 13, kSteel, 4);
    FillRect(c, 1, 1, 14, 12, Shade(kGrey, 2));
    FillRect(c, 1, 12, 14, 12, Shade(s.main, 8));
    // The head sits low, so that what sticks out of the helmet shows.
    Canvas bust(16, 14);
    if (s.mark == Mark::kTanks)
        for (int k : {-1, 1}) ShadedCapsule(bust, {8 + k * 5.5f, 4}, {8 + k * 5.5f, 13}, 2.0f, kSteel, 3, 10);
    ShadedCapsule(bust, {8, 19}, {8, 16}, 6.5f, s.main, 4, 13);
    if (s.mark == Mark::kTanks)
        for (int k : {-1, 1}) FillEllipse(bust, 8 + k * 5.5f, 3.5f, 1.8f, 1.2f, Shade(s.main, 11));
    Helmet(bust, {8, 10.5f}, s, View::kFront, 0);
    Hoops(bust, s);
    Blit(c, bust, 0, 0);
    DrawLine(c, 11, 9, 13, 11, Shade(kRed, 13));
    DrawLine(c, 13, 9, 11, 11, Shade(kRed, 13));
    return c;
}

std::string Prefix(int player) {
    char text[16];
    std::snprintf(text, sizeof text, "P%d_", player + 1);
    return text;
}

}  // namespace

void PaintPlayers(DataFolder& out) {
    const Sheet sheet = BuildSheet();
    for (int p = 0; p < 8; ++p) {
        for (const auto& [name, paint] : sheet.images) out.Image(Prefix(p) + name, paint(kSuits[p]));
        out.Image(Prefix(p) + "DEATHS", PanelIcon(kSuits[p]));
    }
}

std::string PlayerDefinitions() {
    const Sheet sheet = BuildSheet();
    static const char* const kNames[8] = {"RED", "BLUE", "GREEN", "YELLOW", "PURPLE", "CYAN", "ORANGE", "PINK"};
    std::string text;
    char line[160];
    for (int p = 0; p < 8; ++p) {
        std::snprintf(line, sizeof line, "\n# ---- player %d: %s suit ----\nTYPE=PLAYER;\nNAME=%s;\n*ARMOR=100;\n", p + 1, kNames[p], kNames[p]);
        text += line;
        text += "# The body: two circles standing, one low circle ducked; the kick\n"
                "# reaches one body width to the side. The foot line is the boots' row.\n"
                "LABEL=STANDING; CIRCLE=0,-6,9; CIRCLE=0,9,10;\n"
                "LABEL=DUCKED; CIRCLE=0,10,10;\n"
                "LABEL=KICK LEFT; CIRCLE=-18,8,9;\n"
                "LABEL=KICK RIGHT; CIRCLE=18,8,9;\n"
                "LABEL=FOOT; LINE=-6,20,6,20;\n";
        for (const Spot& s : sheet.spots) {
            std::snprintf(line, sizeof line, "LABEL=%s; SPOT=%d,%d;\n", s.label.c_str(), s.x, s.y);
            text += line;
        }
        for (const Sequence& q : sheet.sequences) {
            std::snprintf(line, sizeof line, "SEQUENCE=%s;\n", q.label.c_str());
            text += line;
            for (const Frame& f : q.frames) {
                std::snprintf(line, sizeof line, "  IMAGE=%s%s; DELAY=%g;\n", Prefix(p).c_str(), f.image.c_str(), f.delay);
                text += line;
            }
        }
        std::snprintf(line, sizeof line, "# The side panel's icon of this player, on the line of its deaths.\nSEQUENCE=PANEL ICON;\n  IMAGE=%sDEATHS; DELAY=1;\n", Prefix(p).c_str());
        text += line;
        text += "SOUNDSEQUENCE=GOT HIT; SOUND=GOT_HIT;\n"
                "SEQUENCE=SPLASH;\n"
                "  IMAGE=SPLASH_BIG1; DELAY=0.06; ORIGIN=C0,B0;\n"
                "  IMAGE=SPLASH_BIG2; DELAY=0.06; ORIGIN=C0,B0;\n"
                "  IMAGE=SPLASH_BIG3; DELAY=0.07; ORIGIN=C0,B0;\n"
                "  IMAGE=SPLASH_BIG4; DELAY=0.08; ORIGIN=C0,B0;\n"
                "  IMAGE=SPLASH_BIG5; DELAY=0.09; ORIGIN=C0,B0;\n"
                "  IMAGE=SPLASH_BIG6; DELAY=0.1; ORIGIN=C0,B0;\n"
                "SOUNDSEQUENCE=SPLASH; SOUND=SPLASH; SOUND=GURGLE; VOLUME=-600;\n"
                "SEQUENCE=KICK EFFECT;\n"
                "  IMAGE=KICK_FX1; DELAY=0.04; COLORMAP=TRANS40;\n"
                "  IMAGE=KICK_FX2; DELAY=0.05; COLORMAP=TRANS40;\n"
                "  IMAGE=KICK_FX3; DELAY=0.06; COLORMAP=TRANS40;\n"
                "SOUNDSEQUENCE=KICK EFFECT; SOUND=KICK;\n";
    }
    return text;
}

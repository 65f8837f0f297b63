#include "content/level_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 20000;
constexpr int kRow = 60;           // one jump
constexpr int kMargin = 25;        // objects keep this far from the sides
constexpr int kBackHeight = 14000; // the far wall's world

// A definition as the layout needs it: type, name and bounding box (x to
// the right, y downward from the hot spot), the same as in WATER.KQS.
struct Def {
    const char* type;
    const char* name;
    int x1, y1, x2, y2;
    int Width() const { return x2 - x1; }
};

const Def kGirder48{"STRUCTURE", "GIRDER 48", -24, 0, 23, 13};
const Def kGirder80{"STRUCTURE", "GIRDER 80", -40, 0, 39, 13};
const Def kGirder112{"STRUCTURE", "GIRDER 112", -56, 0, 55, 13};
const Def kGirder160{"STRUCTURE", "GIRDER 160", -80, 0, 79, 13};
const Def kGirder224{"STRUCTURE", "GIRDER 224", -112, 0, 111, 13};
const Def kCatwalk64{"STRUCTURE", "CATWALK 64", -32, 0, 31, 11};
const Def kCatwalk96{"STRUCTURE", "CATWALK 96", -48, 0, 47, 11};
const Def kCatwalk128{"STRUCTURE", "CATWALK 128", -64, 0, 63, 11};
const Def kCatwalk192{"STRUCTURE", "CATWALK 192", -96, 0, 95, 11};
const Def kBlock64{"STRUCTURE", "BLOCK 64", -32, 0, 31, 31};
const Def kBlock96{"STRUCTURE", "BLOCK 96", -48, 0, 47, 31};
const Def kLift{"MOVING STRUCTURE", "LIFT", -40, 0, 39, 15};
const Def kSpring{"CATAPULT", "SPRING PAD", -22, -29, 21, 0};
const Def kVent{"CATAPULT", "STEAM VENT", -18, -63, 17, 0};
const Def kLadder{"STAIRS", "LADDER", -11, -60, 11, 0};
const Def kLongLadder{"STAIRS", "LONG LADDER", -11, -120, 11, 0};
const Def kHole{"BLACK HOLE", "SINGULARITY", -16, -16, 15, 16};
const Def kCeilingTurret{"TURRET", "CEILING TURRET", -20, -6, 19, 30};
const Def kFloorTurret{"TURRET", "FLOOR TURRET", -20, -30, 19, 10};
const Def kPress{"MACHINE", "BARREL PRESS", -32, -59, 31, 0};
const Def kCrate{"CRATE", "CRATE", -14, -14, 13, 14};
const Def kDrum{"INFLAMABLE", "FUEL DRUM", -14, -20, 13, 20};
const Def kFire{"HURTING", "FIRE", -18, -39, 17, 0};
const Def kSmallFire{"HURTING", "SMALL FIRE", -11, -23, 10, 0};
const Def kRock{"FALLING", "ROCK", -9, -8, 8, 8};
const Def kBarrel{"ROLLING", "BARREL", -12, -12, 11, 12};
const Def kCog{"ROLLING", "COG", -12, -12, 11, 12};
const Def kBall{"ROLLING", "BALL", -11, -11, 10, 11};
const Def kCart{"PUSHABLE FALLING", "MINE CART", -20, -14, 19, 14};
const Def kSteelBox{"PUSHABLE FALLING", "STEEL BOX", -14, -14, 13, 14};
const Def kBonusMine{"BONUS", "MINE", -11, -11, 11, 11};
const Def kBonusSpread{"BONUS", "SPREAD", -11, -11, 11, 11};
const Def kBonusJetpack{"BONUS", "JETPACK", -11, -11, 11, 11};
const Def kBonusRocket{"BONUS", "ROCKET", -11, -11, 11, 11};
const Def kBonusThumper{"BONUS", "THUMPER", -11, -11, 11, 11};
const Def kBonusHealth{"BONUS", "HEALTH", -11, -11, 11, 11};
const Def kFan{"BACKGROUND SCENERY 1", "FAN", -48, -48, 47, 47};
const Def kPipes{"BACKGROUND SCENERY 1", "PIPES", -36, -100, 35, 99};
const Def kPorthole{"BACKGROUND SCENERY 1", "PORTHOLE", -32, -32, 31, 31};
const Def kTruss{"BACKGROUND SCENERY 2", "TRUSS", -22, -120, 21, 119};
const Def kBackChain{"BACKGROUND SCENERY 2", "CHAIN", -6, -70, 5, 69};
const Def kSign{"BACKGROUND SCENERY 2", "SIGN", -40, -14, 39, 13};
const Def kPipe{"GAME SCENERY 1", "PIPE", -12, -60, 11, 59};
const Def kValve{"GAME SCENERY 1", "VALVE", -14, -14, 13, 13};
const Def kCables{"GAME SCENERY 1", "CABLES", -20, 0, 19, 89};
const Def kChain{"GAME SCENERY 2", "CHAIN", -5, -48, 4, 47};
const Def kWeed{"GAME SCENERY 2", "WEED", -24, 0, 23, 21};
const Def kLamp{"GAME SCENERY 3", "LAMP", -20, 0, 19, 39};
const Def kBeacon{"GAME SCENERY 3", "BEACON", -12, -23, 11, 0};
const Def kDripping{"DRIPPING", "LEAKING PIPE", -12, 0, 11, 35};

// The order in which the editor writes the object lists; the files follow it.
const char* const kTypeOrder[] = {
    "BACKGROUND SCENERY 1", "BACKGROUND SCENERY 2", "GAME SCENERY 1", "GAME SCENERY 2", "DRIPPING",
    "GAME SCENERY 3", "STRUCTURE", "MOVING STRUCTURE", "CATAPULT", "STAIRS", "BONUS", "FALLING",
    "PUSHABLE FALLING", "CRATE", "ROLLING", "HURTING", "INFLAMABLE", "MACHINE", "TURRET", "BLACK HOLE",
};

struct Rect {
    int left, top, right, bottom;  // world pixels, top >= bottom
};

struct Placed {
    const Def* def;
    int x, y;
    std::string extra;  // entries after Y
    Rect Box() const { return {x + def->x1, y - def->y1, x + def->x2, y - def->y2}; }
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The same random rule as the game's generator, with its own seed.
class Random {
public:
    explicit Random(uint32_t seed) : seed_(seed) {}
    int Next() {
        seed_ = seed_ * 214013u + 2531011u;
        return static_cast<int>((seed_ >> 16) & 32767);
    }
    int Below(int n) { return n > 0 ? Next() % n : 0; }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint32_t seed_;
};

struct Weighted {
    const Def* def;
    int weight;
};

const Def* Pick(Random& r, const std::vector<Weighted>& table) {
    int total = 0;
    for (const Weighted& w : table) total += w.weight;
    int v = r.Below(total);
    for (const Weighted& w : table)
        if ((v -= w.weight) < 0) return w.def;
    return table.back().def;
}

struct Style {
    uint32_t seed;
    std::vector<Weighted> platforms;  // for the route and the side platforms
    int maxGap;                       // horizontal gap to the row below, at most 65
    int extraChance;                  // percent: a second platform on a row
    int blockChance;                  // percent: that second platform is a block
    int onChance;                     // percent: something stands on a platform
    std::vector<Weighted> onRoute;    // what may stand on the route
    std::vector<Weighted> onSide;     // what may stand on side platforms only
    int underChance;
    std::vector<Weighted> under;
    int ladderChance;
    int liftEvery;                    // rows between lifts, 0 none
    int rockCount;
};

class Level {
public:
    explicit Level(const Style& s) : style_(s), random_(s.seed) {}

    std::string Build() {
        PlanLifts();
        Floor();
        for (int row = 2; row * kRow < kHeight; ++row) Row(row);
        Furnish();
        Scenery();
        return Text();
    }

private:
    struct Shaft {
        int x, row;  // the lift runs from just above this row three rows up
    };

    struct Platform {
        Placed p;
        int row;
        bool route;
        bool block;
        std::vector<std::pair<int, int>> used;  // x ranges taken on top
    };

    // Row one: a floor the players land on when their bubbles burst, with
    // a second catwalk row above it.
    void Floor() {
        AddPlatform(&kGirder224, 130, kRow, 1, true);
        AddPlatform(&kGirder224, 430, kRow, 1, true);
        AddPlatform(&kCatwalk128, 280, 2 * kRow, 2, true);
        AddPlatform(&kCatwalk96, 165, 3 * kRow, 3, true);
        AddPlatform(&kCatwalk96, 395, 3 * kRow, 3, true);
    }

    static int Gap(const Rect& a, const Rect& b) { return std::max(a.left - b.right, b.left - a.right); }

    bool ReachableFromBelow(const Rect& r, int row) const {
        for (const Platform& q : platforms_)
            if (q.row == row - 1 && !q.block && Gap(q.p.Box(), r) <= style_.maxGap) return true;
        return false;
    }

    bool Free(const Rect& r, int row) const {
        for (const Shaft& s : shafts_)
            if (row > s.row && row <= s.row + 3 && r.left < s.x + 62 && s.x - 62 < r.right) return false;
        for (const Platform& q : platforms_) {
            if (q.row != row) continue;
            Rect b = q.p.Box();
            b.left -= 24, b.right += 24;
            if (r.left < b.right && b.left < r.right) return false;
        }
        return true;
    }

    void Row(int row) {
        const int y = row * kRow;
        if (row <= 3) return;
        // The route: one ordinary platform within a jump of the row below.
        for (int tries = 0; tries < 400; ++tries) {
            const Def* d = Pick(random_, style_.platforms);
            const int x = random_.Below(kWidth - 2 * kMargin - d->Width()) + kMargin - d->x1;
            const Rect r{x + d->x1, y, x + d->x2, y - d->y2};
            if (!ReachableFromBelow(r, row) || !Free(r, row)) continue;
            // Not straight above the last route platform every time: the
            // climb should wander across the shaft.
            if (tries < 200 && lastRoute_ >= 0 && std::abs(x - lastRoute_) < 40) continue;
            AddPlatform(d, x, y, row, true);
            lastRoute_ = x;
            break;
        }
        if (!random_.Chance(style_.extraChance)) return;
        // A side platform: reachable too, and a block only where it keeps
        // clear of the route's jumps.
        for (int tries = 0; tries < 200; ++tries) {
            const bool block = random_.Chance(style_.blockChance);
            const Def* d = block ? (random_.Chance(50) ? &kBlock64 : &kBlock96) : Pick(random_, style_.platforms);
            const int x = random_.Below(kWidth - 2 * kMargin - d->Width()) + kMargin - d->x1;
            const Rect r{x + d->x1, y, x + d->x2, y - d->y2};
            if (!Free(r, row)) continue;
            bool near = ReachableFromBelow(r, row);
            for (const Platform& q : platforms_)
                if (q.row == row && Gap(q.p.Box(), r) <= 120) near = true;
            if (!near) continue;
            if (block && !ClearOfRoute(r, row)) continue;
            AddPlatform(d, x, y, row, false, block);
            break;
        }
    }

    // A block must not stand in the way of a jump from the route below or
    // sit under the route above.
    bool ClearOfRoute(const Rect& r, int row) const {
        for (const Platform& q : platforms_) {
            if (!q.route || q.row < row - 1 || q.row > row) continue;
            const Rect b = q.p.Box();
            if (r.left < b.right + 70 && b.left - 70 < r.right) return false;
        }
        return true;
    }

    // Lift shafts are kept free of platforms on the rows the lift passes;
    // the rows where it stops have platforms beside it to step on from.
    void PlanLifts() {
        if (style_.liftEvery <= 0) return;
        for (int row = 8; (row + 4) * kRow < kHeight; row += style_.liftEvery)
            shafts_.push_back({random_.Chance(50) ? 90 : 470, row});
    }

    void AddPlatform(const Def* d, int x, int y, int row, bool route, bool block = false) {
        platforms_.push_back({{d, x, y, {}}, row, route, block, {}});
    }

    // Takes room on top of a platform for something of width w; -1 if none.
    int RoomOn(Platform& q, const Def* d) {
        const Rect b = q.p.Box();
        if (d->Width() + 8 >= b.right - b.left) return -1;
        for (int tries = 0; tries < 12; ++tries) {
            const int x = random_.Below(b.right - b.left - d->Width() - 4) + b.left + 2 - d->x1;
            const int l = x + d->x1 - 6, r = x + d->x2 + 6;
            bool free = true;
            for (auto [ul, ur] : q.used)
                if (l < ur && ul < r) free = false;
            if (!free) continue;
            q.used.push_back({l, r});
            return x;
        }
        return -1;
    }

    void On(Platform& q, const Def* d, std::string extra = {}) {
        const int x = RoomOn(q, d);
        if (x < 0) return;
        objects_.push_back({d, x, q.p.Box().top + d->y2, std::move(extra)});
    }

    void Under(const Platform& q, const Def* d, std::string extra = {}) {
        const Rect b = q.p.Box();
        if (d->Width() + 8 >= b.right - b.left) return;
        const int x = random_.Below(b.right - b.left - d->Width() - 4) + b.left + 2 - d->x1;
        const Placed p{d, x, b.bottom + d->y1, std::move(extra)};
        // Nothing hangs into a platform of the row below.
        for (const Platform& o : platforms_)
            if (Overlap(o.p.Box(), p.Box())) return;
        objects_.push_back(p);
    }

    static std::string TurretEntries(int start, int end) {
        char text[160];
        std::snprintf(text, sizeof text, "ROTATION_SPEED=32;ROTATION_START=%d;ROTATION_END=%d;FIRE_DELAY=1.39453;ARMOR=40;", start, end);
        return text;
    }

    void Furnish() {
        // Ladders first: they need the platform above to be where they lead.
        for (Platform& q : platforms_) {
            if (q.block || q.row < 2 || !random_.Chance(style_.ladderChance)) continue;
            const Rect b = q.p.Box();
            for (const Platform& above : platforms_) {
                const int rise = above.row - q.row;
                if (rise < 1 || rise > 2 || above.block) continue;
                const Rect a = above.p.Box();
                const int l = std::max(a.left, b.left) + 14, r = std::min(a.right, b.right) - 14;
                if (r - l < 4) continue;
                const Def* d = rise == 1 ? &kLadder : &kLongLadder;
                if (rise == 2) {  // the long one passes a row: nothing may be in its way there
                    bool blocked = false;
                    for (const Platform& mid : platforms_)
                        if (mid.row == q.row + 1 && mid.p.Box().left < r + 12 && l - 12 < mid.p.Box().right) blocked = true;
                    if (blocked) continue;
                }
                const int x = l + random_.Below(r - l);
                q.used.push_back({x - 18, x + 18});
                objects_.push_back({d, x, b.top, {}});
                break;
            }
        }
        // Lifts ride up and down their shafts, three rows at a time.
        for (const Shaft& s : shafts_) {
            const int y0 = s.row * kRow + 30, y1 = y0 + 3 * kRow;
            char extra[96];
            std::snprintf(extra, sizeof extra, "WAYPOINT=%d,%d;WAYPOINT=%d,%d;SPEED=%d;", s.x, y0, s.x, y1, 40);
            lifts_.push_back({&kLift, s.x, y0, extra});
        }
        for (Platform& q : platforms_) {
            if (q.row < 4 || q.block) {
                if (q.block && random_.Chance(30)) On(q, &kBeacon);
                continue;
            }
            if (random_.Chance(style_.onChance)) On(q, Pick(random_, q.route ? style_.onRoute : style_.onSide), {});
            if (random_.Chance(style_.onChance / 2)) On(q, Pick(random_, style_.onRoute), {});
            if (random_.Chance(style_.underChance)) {
                const Def* d = Pick(random_, style_.under);
                Under(q, d, d == &kCeilingTurret ? TurretEntries(150, 234) : std::string());
            }
        }
        // Turrets on platforms get their own sweep over the sky.
        for (Placed& o : objects_)
            if (o.def == &kFloorTurret) o.extra = TurretEntries(22, 106);
        // Loose rocks wait in mid-air above platforms and drop as the view
        // reaches them.
        for (int k = 0; k < style_.rockCount; ++k) {
            const Platform& q = platforms_[static_cast<size_t>(random_.Below(static_cast<int>(platforms_.size())))];
            if (q.row < 8) continue;
            const Rect b = q.p.Box();
            objects_.push_back({&kRock, (b.left + b.right) / 2, b.top + 50, {}});
        }
        // The first screen: something to pick up at once.
        for (Platform& q : platforms_)
            if (q.row == 2) On(q, &kBonusSpread);
            else if (q.row == 3) On(q, &kBonusHealth);
    }

    void Scenery() {
        std::vector<Rect> back;
        const Def* backDefs[] = {&kFan, &kPipes, &kPorthole, &kTruss, &kBackChain, &kSign};
        for (int y = 200; y < kBackHeight - 150; y += 140 + random_.Below(120)) {
            const Def* d = backDefs[random_.Below(6)];
            const int x = random_.Below(kWidth - 2 * kMargin - d->Width()) + kMargin - d->x1;
            const Placed p{d, x, y, {}};
            bool clash = false;
            for (const Rect& r : back) clash = clash || Overlap(r, p.Box());
            if (clash) continue;
            back.push_back(p.Box());
            scenery_.push_back(p);
        }
        // Pipes and chains behind and in front of the platforms; valves and
        // cables where they do not cover a platform.
        for (int y = 500; y < kHeight - 100; y += 180 + random_.Below(200)) {
            const Def* d = random_.Chance(40) ? &kPipe : random_.Chance(40) ? &kValve : &kChain;
            const int x = random_.Chance(50) ? kMargin + 12 + random_.Below(30) : kWidth - kMargin - 12 - random_.Below(30);
            const Placed p{d, x, y, {}};
            bool clash = false;
            if (d == &kValve)
                for (const Platform& q : platforms_) clash = clash || Overlap(q.p.Box(), p.Box());
            if (!clash) scenery_.push_back(p);
        }
    }

    std::string Text() const {
        std::vector<const Placed*> all;
        for (const Placed& p : scenery_) all.push_back(&p);
        for (const Platform& q : platforms_) all.push_back(&q.p);
        for (const Placed& p : lifts_) all.push_back(&p);
        for (const Placed& p : objects_) all.push_back(&p);
        std::string text = "TYPE=KROMBIT LEVEL;VERSION=3;\n";
        char line[256];
        for (const char* type : kTypeOrder)
            for (const Placed* p : all) {
                if (std::string(p->def->type) != type) continue;
                std::snprintf(line, sizeof line, "TYPE=%s;NAME=%s;X=%d;Y=%d;%s\n", p->def->type, p->def->name, p->x, p->y, p->extra.c_str());
                text += line;
            }
        return text;
    }

    Style style_;
    Random random_;
    std::vector<Platform> platforms_;
    std::vector<Placed> objects_;
    std::vector<Placed> lifts_;
    std::vector<Placed> scenery_;
    std::vector<Shaft> shafts_;
    int lastRoute_ = -1;
};

Style Demo() {
    Style s;
    s.seed = 20000;
    s.platforms = {{&kGirder80, 10}, {&kGirder112, 12}, {&kGirder160, 8}, {&kGirder224, 3}, {&kGirder48, 3},
                   {&kCatwalk64, 6}, {&kCatwalk96, 8}, {&kCatwalk128, 6}, {&kCatwalk192, 3}};
    s.maxGap = 56;
    s.extraChance = 70;
    s.blockChance = 20;
    s.onChance = 42;
    s.onRoute = {{&kBonusHealth, 6}, {&kBonusSpread, 5}, {&kBonusRocket, 4}, {&kBonusMine, 4}, {&kBonusJetpack, 5},
                 {&kBonusThumper, 3}, {&kCrate, 6}, {&kDrum, 4}, {&kBarrel, 3}, {&kCog, 2}, {&kBall, 2},
                 {&kCart, 3}, {&kSteelBox, 2}, {&kSpring, 4}, {&kVent, 2}, {&kHole, 2}, {&kPress, 2},
                 {&kFloorTurret, 1}, {&kBeacon, 2}};
    s.onSide = {{&kSmallFire, 3}, {&kFire, 1}, {&kPress, 2}, {&kFloorTurret, 2}, {&kHole, 2}, {&kCrate, 4},
                {&kBonusRocket, 3}, {&kBonusJetpack, 3}, {&kBonusHealth, 3}, {&kDrum, 3}};
    s.underChance = 30;
    s.under = {{&kDripping, 5}, {&kCeilingTurret, 3}, {&kLamp, 4}, {&kWeed, 4}, {&kCables, 2}};
    s.ladderChance = 12;
    s.liftEvery = 40;
    s.rockCount = 25;
    return s;
}

Style Easy() {
    Style s = Demo();
    s.seed = 4711;
    s.platforms = {{&kGirder160, 10}, {&kGirder224, 8}, {&kCatwalk192, 8}, {&kGirder112, 4}, {&kCatwalk128, 4}};
    s.maxGap = 36;
    s.extraChance = 85;
    s.blockChance = 5;
    s.onChance = 45;
    s.onRoute = {{&kBonusHealth, 6}, {&kBonusSpread, 4}, {&kBonusJetpack, 8}, {&kBonusRocket, 2}, {&kSpring, 8},
                 {&kVent, 6}, {&kCrate, 3}, {&kBeacon, 2}, {&kSteelBox, 1}};
    s.onSide = {{&kBonusJetpack, 3}, {&kBonusHealth, 3}, {&kSmallFire, 1}, {&kDrum, 2}, {&kHole, 1}, {&kPress, 1}};
    s.underChance = 30;
    s.under = {{&kDripping, 5}, {&kLamp, 5}, {&kWeed, 4}, {&kCeilingTurret, 1}};
    s.ladderChance = 35;
    s.liftEvery = 24;
    s.rockCount = 5;
    return s;
}

Style Tower() {
    Style s = Demo();
    s.seed = 666;
    s.platforms = {{&kGirder48, 10}, {&kCatwalk64, 10}, {&kGirder80, 8}, {&kCatwalk96, 3}};
    s.maxGap = 63;
    s.extraChance = 55;
    s.blockChance = 45;
    s.onChance = 55;
    s.onRoute = {{&kBarrel, 4}, {&kCog, 3}, {&kBall, 3}, {&kCart, 3}, {&kCrate, 4}, {&kDrum, 5}, {&kHole, 3},
                 {&kBonusHealth, 3}, {&kBonusRocket, 3}, {&kBonusMine, 3}, {&kBonusThumper, 2}, {&kFloorTurret, 2}};
    s.onSide = {{&kFire, 3}, {&kSmallFire, 4}, {&kPress, 4}, {&kFloorTurret, 4}, {&kHole, 2}, {&kBonusJetpack, 2}};
    s.underChance = 50;
    s.under = {{&kCeilingTurret, 6}, {&kDripping, 3}, {&kLamp, 2}, {&kWeed, 2}};
    s.ladderChance = 6;
    s.liftEvery = 60;
    s.rockCount = 60;
    return s;
}

}  // namespace

std::string LayoutLevel(const std::string& name) {
    if (name == "demo") return Level(Demo()).Build();
    if (name == "easy") return Level(Easy()).Build();
    if (name == "tower") return Level(Tower()).Build();
    return {};
}

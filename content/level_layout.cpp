#include "content/level_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 20000;
constexpr int kMargin = 25;        // objects keep this far from the sides
constexpr int kBackHeight = 14000; // the far wall's world
constexpr int kWallHeight = 240;   // one far-wall picture
constexpr int kFloor = 60;         // the floor row
constexpr int kFinishRow = 19935;  // a jump from here rises above the top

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
const Def kDeck160{"STRUCTURE", "DECK 160", -80, 0, 79, 15};
const Def kDeck256{"STRUCTURE", "DECK 256", -128, 0, 127, 15};
const Def kGantry96{"STRUCTURE", "GANTRY 96", -48, 0, 47, 13};
const Def kGantry160{"STRUCTURE", "GANTRY 160", -80, 0, 79, 13};
const Def kLedge64{"STRUCTURE", "STONE LEDGE 64", -32, 0, 31, 15};
const Def kLedge112{"STRUCTURE", "STONE LEDGE 112", -56, 0, 55, 15};
const Def kBlock64{"STRUCTURE", "BLOCK 64", -32, 0, 31, 31};
const Def kBlock96{"STRUCTURE", "BLOCK 96", -48, 0, 47, 31};
const Def kLift{"MOVING STRUCTURE", "LIFT", -40, 0, 39, 15};
const Def kSpring{"CATAPULT", "SPRING PAD", -22, -29, 21, 0};
const Def kVent{"CATAPULT", "STEAM VENT", -18, -63, 17, 0};
const Def kShortLadder{"STAIRS", "SHORT LADDER", -11, -40, 11, 0};
const Def kLadder{"STAIRS", "LADDER", -11, -60, 11, 0};
const Def kLongLadder{"STAIRS", "LONG LADDER", -11, -120, 11, 0};
const Def kIronStair{"STAIRS", "IRON STAIR", -13, -120, 12, 0};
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
const Def kFloodedWall{"BACKGROUND SCENERY 1", "FLOODED WALL", -280, -120, 279, 119};
const Def kEngineWall{"BACKGROUND SCENERY 1", "ENGINE WALL", -280, -120, 279, 119};
const Def kBoilerWall{"BACKGROUND SCENERY 1", "BOILER WALL", -280, -120, 279, 119};
const Def kShaftMouth{"BACKGROUND SCENERY 1", "SHAFT MOUTH", -280, -120, 279, 119};
const Def kSky{"BACKGROUND SCENERY 1", "SKY", -280, -120, 279, 119};
const Def kTowerWall{"BACKGROUND SCENERY 1", "TOWER WALL", -280, -120, 279, 119};
const Def kIronTower{"BACKGROUND SCENERY 1", "IRON TOWER", -280, -120, 279, 119};
const Def kFan{"BACKGROUND SCENERY 1", "FAN", -48, -48, 47, 47};
const Def kPipes{"BACKGROUND SCENERY 1", "PIPES", -36, -100, 35, 99};
const Def kPorthole{"BACKGROUND SCENERY 1", "PORTHOLE", -32, -32, 31, 31};
const Def kBulkhead{"BACKGROUND SCENERY 2", "BULKHEAD", -280, -14, 279, 13};
const Def kFlywheel{"BACKGROUND SCENERY 2", "FLYWHEEL", -62, -62, 61, 61};
const Def kCloud{"BACKGROUND SCENERY 2", "CLOUD", -64, -22, 63, 21};
const Def kCloudBank{"BACKGROUND SCENERY 2", "CLOUD BANK", -64, -22, 63, 21};
const Def kSun{"BACKGROUND SCENERY 2", "SUN", -44, -44, 43, 43};
const Def kTruss{"BACKGROUND SCENERY 2", "TRUSS", -22, -120, 21, 119};
const Def kBackChain{"BACKGROUND SCENERY 2", "CHAIN", -6, -70, 5, 69};
const Def kSign{"BACKGROUND SCENERY 2", "SIGN", -40, -14, 39, 13};
const Def kPipe{"GAME SCENERY 1", "PIPE", -12, -60, 11, 59};
const Def kValve{"GAME SCENERY 1", "VALVE", -14, -14, 13, 13};
const Def kCables{"GAME SCENERY 1", "CABLES", -20, 0, 19, 89};
const Def kPump{"GAME SCENERY 1", "PUMP", -40, -72, 39, 0};
const Def kGauge{"GAME SCENERY 1", "GAUGE", -14, -14, 13, 13};
const Def kFinish{"GAME SCENERY 1", "FINISH", -240, 0, 239, 55};
const Def kChain{"GAME SCENERY 2", "CHAIN", -5, -48, 4, 47};
const Def kWeed{"GAME SCENERY 2", "WEED", -24, 0, 23, 21};
const Def kPennant{"GAME SCENERY 2", "PENNANT", -3, -55, 36, 0};
const Def kLamp{"GAME SCENERY 3", "LAMP", -20, 0, 19, 39};
const Def kBeacon{"GAME SCENERY 3", "BEACON", -12, -23, 11, 0};
const Def kDripping{"DRIPPING", "LEAKING PIPE", -12, 0, 11, 35};

// The order in which the editor writes the object lists; the files follow it.
const char* const kTypeOrder[] = {
    "BACKGROUND SCENERY 1", "BACKGROUND SCENERY 2", "GAME SCENERY 1", "GAME SCENERY 2", "DRIPPING",
    "GAME SCENERY 3", "STRUCTURE", "MOVING STRUCTURE", "CATAPULT", "STAIRS", "BONUS", "FALLING",
    "PUSHABLE FALLING", "CRATE", "ROLLING", "HURTING", "INFLAMABLE", "MACHINE", "TURRET", "BLACK HOLE",
};

// How a player moves: the jump's start speed and gravity, the walking and
// air speed, all in pixels and seconds.
constexpr double kJumpSpeed = 178, kGravity = 250, kAirSpeed = 90;

// The horizontal gap, edge to edge, that a jump crosses to land `rise`
// pixels higher (lower when negative), using only `share` of the jump:
// the layout keeps its jumps comfortable. Below zero: out of reach.
int JumpGap(int rise, double share) {
    const double d = kJumpSpeed * kJumpSpeed - 2 * kGravity * rise;
    if (d < 0) return -1;
    const double airborne = (kJumpSpeed + std::sqrt(d)) / kGravity;
    return static_cast<int>(kAirSpeed * airborne * share);
}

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
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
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
    if (total <= 0) return nullptr;
    int v = r.Below(total);
    for (const Weighted& w : table)
        if ((v -= w.weight) < 0) return w.def;
    return table.back().def;
}

// One zone of a level: from the top of the zone below up to `top`. Its
// far wall, its platforms and how far apart they are, what stands on and
// hangs under them, and the scenery that tells it from the others.
struct Zone {
    int top;
    const Def* wall;
    std::vector<Weighted> platforms;
    int stepMin, stepMax;   // rise from one row to the next
    int left, right;        // where platforms may be, in world x
    double share;           // how much of a full jump the route asks for
    int extraChance;        // percent: a second platform on a row
    int thirdChance;        // percent: a third one
    int blockChance;        // percent: a side platform is a block
    int onChance;           // percent: something stands on a platform
    std::vector<Weighted> onRoute;  // what may stand on the route
    std::vector<Weighted> onSide;   // what may stand on side platforms only
    int underChance;
    std::vector<Weighted> under;
    int ladderChance;       // percent of platforms with stairs up
    const Def* stairs;      // the stairs of the zone
    int liftEvery;          // rows between lifts, 0 none
    int rocks;              // loose rocks waiting in the zone
    std::vector<Weighted> far;   // scenery on the far wall
    int farSpacing;
    std::vector<Weighted> near;  // scenery at the sides of the play field
    int nearSpacing;
    bool catchAll;          // whoever drops anywhere lands on a platform
    bool helpHardSteps;     // stairs up every hard step of the route
    // Pick-ups counted out and spread evenly up the zone, on top of what
    // the tables above leave by chance.
    std::vector<Weighted> supplies;  // weight = how many
};

struct Style {
    uint32_t seed;
    std::vector<Zone> zones;
    int noJetpackBelow = 0;  // the first climb is made on foot: no fuel lies lower
};

class Level {
public:
    explicit Level(const Style& s) : style_(s), random_(s.seed) {}

    std::string Build() {
        Rows();
        CatchAll();
        Furnish();
        Walls();
        Scenery();
        Finish();
        return Text();
    }

private:
    struct Platform {
        Placed p;
        int row;
        bool route;
        bool block;
        std::vector<std::pair<int, int>> used;  // x ranges taken on top
    };

    struct Shaft {
        int x, y0, y1;  // the lift runs between these heights
    };

    const Zone& ZoneAt(int y) const {
        for (const Zone& z : style_.zones)
            if (y < z.top) return z;
        return style_.zones.back();
    }

    static int Gap(const Rect& a, const Rect& b) { return std::max(a.left - b.right, b.left - a.right); }

    // Whether a jump reaches r from a platform of the rows below.
    bool Reachable(const Rect& r, int row, double share) const {
        for (const Platform& q : platforms_) {
            if (q.row >= row || q.row < row - 3 || q.block) continue;
            const Rect b = q.p.Box();
            const int reach = JumpGap(r.top - b.top + 6, share);
            if (reach >= 0 && Gap(b, r) <= reach) return true;
        }
        return false;
    }

    bool Free(const Rect& r, int row) const {
        for (const Shaft& s : shafts_)
            if (r.top > s.y0 - 40 && r.top < s.y1 + 60 && r.left < s.x + 64 && s.x - 64 < r.right) return false;
        for (const Platform& q : platforms_) {
            if (q.row != row) continue;
            Rect b = q.p.Box();
            b.left -= 24, b.right += 24;
            if (r.left < b.right && b.left < r.right) return false;
        }
        // Nothing right on top of a platform of the row below: a platform
        // needs head room to be stood on.
        for (const Platform& q : platforms_) {
            if (q.row != row - 1) continue;
            const Rect b = q.p.Box();
            if (r.top - b.top < 36 && r.left < b.right && b.left < r.right) return false;
        }
        return true;
    }

    Rect Candidate(const Def* d, int x, int y) const { return {x + d->x1, y, x + d->x2, y - d->y2}; }

    int RandomX(const Zone& z, const Def* d) {
        const int lo = std::max(kMargin, z.left) - d->x1, hi = std::min(kWidth - kMargin, z.right) - d->x2;
        return hi <= lo ? (lo + hi) / 2 : random_.Between(lo, hi);
    }

    void AddPlatform(const Def* d, int x, int y, int row, bool route, bool block = false) {
        platforms_.push_back({{d, x, y, {}}, row, route, block, {}});
    }

    // The floor: wide platforms across the shaft where the players land
    // when their bubbles burst.
    void Floor() {
        const Zone& z = ZoneAt(kFloor);
        const bool wide = z.right - z.left > 400;
        if (wide) {
            AddPlatform(&kGirder224, 140, kFloor, 0, true);
            AddPlatform(&kGirder224, 420, kFloor, 0, true);
        } else {
            AddPlatform(&kGirder224, 280, kFloor, 0, true);
        }
        rowY_.push_back(kFloor);
    }

    void Rows() {
        Floor();
        int y = kFloor;
        for (int row = 1;; ++row) {
            const Zone& z = ZoneAt(y);
            const int next = kFinishRow - y <= z.stepMax ? kFinishRow
                                                         : std::min(y + random_.Between(z.stepMin, z.stepMax), kFinishRow - z.stepMin);
            rowY_.push_back(next);
            if (next == kFinishRow) {
                FinishRow(row);
                break;
            }
            PlanLift(row, next);
            Row(row, next);
            y = next;
        }
    }

    // The top row: gantries from side to side, so that whoever gets there
    // can walk to any place and jump out of the shaft.
    void FinishRow(int row) {
        for (int x : {112, 280, 448}) AddPlatform(&kGantry160, x, kFinishRow, row, true);
    }

    void PlanLift(int row, int y) {
        const Zone& z = ZoneAt(y);
        if (z.liftEvery <= 0 || row % z.liftEvery != z.liftEvery / 2) return;
        if (y + 4 * z.stepMax > kFinishRow - 200 || ZoneAt(y + 4 * z.stepMax).liftEvery <= 0) return;
        // A lift beside the climb, three rows up; platforms beside its stops.
        const int x = random_.Chance(50) ? std::max(z.left, kMargin) + 64 : std::min(z.right, kWidth - kMargin) - 64;
        const int rise = 3 * (z.stepMin + z.stepMax) / 2;
        shafts_.push_back({x, y, y + rise});
        lifts_.push_back({&kLift, x, y, {}});
        char extra[96];
        std::snprintf(extra, sizeof extra, "WAYPOINT=%d,%d;WAYPOINT=%d,%d;SPEED=%d;", x, y, x, y + rise, 40);
        lifts_.back().extra = extra;
    }

    // The platforms of one row: the route within a comfortable jump of the
    // row below, and side platforms that are reachable too.
    void Row(int row, int y) {
        const Zone& z = ZoneAt(y);
        bool placed = false;
        for (int tries = 0; tries < 600 && !placed; ++tries) {
            const Def* d = Pick(random_, z.platforms);
            const int x = RandomX(z, d);
            const Rect r = Candidate(d, x, y);
            const double share = tries < 400 ? z.share : std::min(0.95, z.share + 0.15);
            if (!Reachable(r, row, share) || !Free(r, row)) continue;
            // Not straight above the last route platform every time: the
            // climb wanders across the shaft.
            if (tries < 200 && lastRoute_ >= 0 && std::abs(x - lastRoute_) < 50) continue;
            AddPlatform(d, x, y, row, true);
            lastRoute_ = x;
            placed = true;
        }
        if (!placed) {
            // The last resort: straight above the route below, as wide as
            // the zone allows.
            const Def* d = z.platforms.front().def;
            const int x = std::clamp(lastRoute_, std::max(z.left, kMargin) - d->x1, std::min(z.right, kWidth - kMargin) - d->x2);
            AddPlatform(d, x, y, row, true);
            lastRoute_ = x;
        }
        for (int extra = 0; extra < 2; ++extra) {
            if (!random_.Chance(extra == 0 ? z.extraChance : z.thirdChance)) break;
            for (int tries = 0; tries < 200; ++tries) {
                const bool block = random_.Chance(z.blockChance);
                const Def* d = block ? (random_.Chance(50) ? &kBlock64 : &kBlock96) : Pick(random_, z.platforms);
                const int x = RandomX(z, d);
                const Rect r = Candidate(d, x, y);
                if (!Free(r, row) || !Reachable(r, row, z.share)) continue;
                if (block && !ClearOfRoute(r, row)) continue;
                AddPlatform(d, x, y, row, false, block);
                break;
            }
        }
    }

    // A block must not stand in the way of a jump from the route below or
    // sit under the route above.
    bool ClearOfRoute(const Rect& r, int row) const {
        for (const Platform& q : platforms_) {
            if (!q.route || q.row < row - 1 || q.row > row + 1) continue;
            const Rect b = q.p.Box();
            if (r.left < b.right + 70 && b.left - 70 < r.right) return false;
        }
        return true;
    }

    // Where whoever falls must land: every column of the zone has a
    // platform in every band of rows, so a player dropped anywhere by a
    // bursting bubble comes down on one.
    void CatchAll() {
        constexpr int kBand = 180;
        for (int row = 1; row + 1 < static_cast<int>(rowY_.size()); ++row) {
            const int y = rowY_[static_cast<size_t>(row)];
            const Zone& z = ZoneAt(y);
            if (!z.catchAll || y + kBand >= z.top) continue;
            for (int x = kMargin + 8; x < kWidth - kMargin - 8; x += 8) {
                if (Covered(x, y, y + kBand)) continue;
                // A platform on one of the band's rows, over this column.
                for (int r = row; r < static_cast<int>(rowY_.size()) && rowY_[static_cast<size_t>(r)] < y + kBand; ++r) {
                    const int ry = rowY_[static_cast<size_t>(r)];
                    bool done = false;
                    for (const Def* d : {&kCatwalk192, &kGirder160, &kCatwalk128, &kGirder112, &kCatwalk96, &kGirder80}) {
                        for (int shift : {0, -40, 40, -70, 70}) {
                            const int px = std::clamp(x + shift, kMargin - d->x1, kWidth - kMargin - d->x2);
                            const Rect c = Candidate(d, px, ry);
                            if (c.left > x - 4 || c.right < x + 4) continue;
                            if (!Free(c, r) || !Reachable(c, r, 0.9)) continue;
                            AddPlatform(d, px, ry, r, false);
                            done = true;
                            break;
                        }
                        if (done) break;
                    }
                    if (done) break;
                }
            }
        }
    }

    bool Covered(int x, int y0, int y1) const {
        for (const Platform& q : platforms_) {
            const Rect b = q.p.Box();
            if (b.top >= y0 && b.top < y1 && b.left - 4 <= x && x <= b.right + 4) return true;
        }
        return false;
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

    bool On(Platform& q, const Def* d, std::string extra = {}) {
        if (!d) return false;
        const int x = RoomOn(q, d);
        if (x < 0) return false;
        const Placed p{d, x, q.p.Box().top + d->y2, std::move(extra)};
        // Tall things must not reach into the platform above.
        if (d->y1 < -24)
            for (const Platform& o : platforms_)
                if (&o != &q && Overlap(o.p.Box(), p.Box())) return false;
        (d->type == std::string("GAME SCENERY 1") || d->type == std::string("GAME SCENERY 2") ||
         d->type == std::string("GAME SCENERY 3")) ? scenery_.push_back(p) : objects_.push_back(p);
        return true;
    }

    void Under(const Platform& q, const Def* d, std::string extra = {}) {
        if (!d) return;
        const Rect b = q.p.Box();
        if (d->Width() + 8 >= b.right - b.left) return;
        const int x = random_.Below(b.right - b.left - d->Width() - 4) + b.left + 2 - d->x1;
        const Placed p{d, x, b.bottom + d->y1, std::move(extra)};
        // Nothing hangs into a platform of the rows below, or over a lift.
        for (const Platform& o : platforms_)
            if (Overlap(o.p.Box(), p.Box())) return;
        for (const Shaft& s : shafts_)
            if (Overlap({s.x - 45, s.y1 + 40, s.x + 45, s.y0 - 5}, p.Box())) return;
        (d->type == std::string("TURRET") ? objects_ : scenery_).push_back(p);
    }

    static std::string TurretEntries(int start, int end) {
        char text[160];
        std::snprintf(text, sizeof text, "ROTATION_SPEED=32;ROTATION_START=%d;ROTATION_END=%d;FIRE_DELAY=1.39453;ARMOR=40;", start, end);
        return text;
    }

    void Furnish() {
        // Stairs first: they need the platform above to be where they lead.
        // Where the zone helps, every hard step of the route gets stairs up
        // to it from the platform below.
        const size_t count = platforms_.size();
        for (size_t i = 0; i < count; ++i) {
            Platform& q = platforms_[i];
            const Zone& z = ZoneAt(q.p.y);
            if (q.block || q.row < 1 || !z.stairs) continue;
            if (z.helpHardSteps && q.route)
                if (Platform* below = HardStepFrom(q)) Stairs(*below, z, &q);
            if (random_.Chance(z.ladderChance)) Stairs(q, z, nullptr);
        }
        for (Platform& q : platforms_) {
            const Zone& z = ZoneAt(q.p.y);
            if (q.row < 2) continue;
            if (q.block) {
                if (random_.Chance(30)) On(q, &kBeacon);
                continue;
            }
            if (random_.Chance(z.onChance)) On(q, Pick(random_, q.route ? z.onRoute : z.onSide));
            if (random_.Chance(z.onChance / 2)) On(q, Pick(random_, z.onRoute));
            if (random_.Chance(z.underChance)) {
                const Def* d = Pick(random_, z.under);
                Under(q, d, d == &kCeilingTurret ? TurretEntries(150, 234) : std::string());
            }
        }
        // Turrets on platforms get their own sweep over the sky.
        for (Placed& o : objects_)
            if (o.def == &kFloorTurret) o.extra = TurretEntries(22, 106);
        // Loose rocks hang above platforms; they drop onto them when play
        // starts and lie there in the way.
        for (const Zone& z : style_.zones) {
            std::vector<const Platform*> inZone;
            for (const Platform& q : platforms_)
                if (&ZoneAt(q.p.y) == &z && q.row >= 8 && !q.block) inZone.push_back(&q);
            for (int k = 0; k < z.rocks && !inZone.empty(); ++k) {
                const Rect b = inZone[static_cast<size_t>(random_.Below(static_cast<int>(inZone.size())))]->p.Box();
                objects_.push_back({&kRock, (b.left + b.right) / 2, b.top + 50, {}});
            }
        }
        // The first rows: something to pick up at once.
        for (Platform& q : platforms_)
            if (q.row == 1) On(q, &kBonusSpread);
            else if (q.row == 2) On(q, &kBonusHealth);
        Supplies();
        if (style_.noJetpackBelow > 0)
            std::erase_if(objects_, [&](const Placed& o) { return o.def == &kBonusJetpack && o.y < style_.noJetpackBelow; });
    }

    // Each zone's counted pick-ups, one by one at evenly spaced heights, on
    // the platform nearest to each height that has room for it.
    void Supplies() {
        int from = 0;
        for (const Zone& z : style_.zones) {
            for (const Weighted& w : z.supplies) {
                const int low = w.def == &kBonusJetpack ? std::max(from, style_.noJetpackBelow) : from;
                for (int k = 0; k < w.weight; ++k) {
                    const int target = low + (2 * k + 1) * (z.top - low) / (2 * w.weight);
                    std::vector<Platform*> near;
                    for (Platform& q : platforms_)
                        if (!q.block && q.row >= 2 && q.p.y >= low && q.p.y < z.top && q.p.y < kFinishRow) near.push_back(&q);
                    std::stable_sort(near.begin(), near.end(), [&](const Platform* a, const Platform* b) {
                        return std::abs(a->p.y - target) + (a->route ? 0 : 40) < std::abs(b->p.y - target) + (b->route ? 0 : 40);
                    });
                    for (Platform* q : near)
                        if (On(*q, w.def)) break;
                }
            }
            from = z.top;
        }
    }

    // The platform below from which a route platform is a hard jump (a
    // high step or a long one), when none below makes it an easy one.
    Platform* HardStepFrom(const Platform& q) {
        const Rect r = q.p.Box();
        Platform* best = nullptr;
        int bestOverlap = 0;
        for (Platform& b : platforms_) {
            if (b.row != q.row - 1 || b.block) continue;
            const Rect l = b.p.Box();
            const int rise = r.top - l.top;
            if (rise < 42 && Gap(l, r) <= JumpGap(rise + 6, 0.4)) return nullptr;
            const int overlap = std::min(l.right, r.right) - std::max(l.left, r.left);
            if (overlap > bestOverlap) best = &b, bestOverlap = overlap;
        }
        return bestOverlap >= 40 ? best : nullptr;
    }

    // Stairs from q up to `target`, or to any platform above they fit.
    void Stairs(Platform& q, const Zone& z, const Platform* target) {
        const Rect b = q.p.Box();
        const Def* d = z.stairs;
        for (const Platform& above : platforms_) {
            if (above.block || above.row <= q.row || (target && &above != target)) continue;
            const Rect a = above.p.Box();
            const int rise = a.top - b.top;
            // A short ladder for a row or so, the long stairs for two: they
            // reach the platform or pass it, and the hop off their top does
            // the rest.
            d = rise <= 46 ? &kShortLadder : rise <= 70 ? &kLadder : z.stairs == &kLadder ? &kLongLadder : z.stairs;
            const int reach = -d->y1;
            if (rise < 25 || rise > reach + 30) continue;
            const int l = std::max(a.left, b.left) + 14, r = std::min(a.right, b.right) - 14;
            if (r - l < 4) continue;
            // Nothing may be in the way between the two.
            bool blocked = false;
            for (const Platform& mid : platforms_) {
                if (&mid == &q || &mid == &above) continue;
                const Rect m = mid.p.Box();
                if (m.top > b.top && m.top < a.top && m.left < r + 14 && l - 14 < m.right) blocked = true;
            }
            if (blocked) continue;
            const int x = l + random_.Below(r - l);
            for (auto [ul, ur] : q.used)
                if (x - 14 < ur && ul < x + 14) blocked = true;
            if (blocked) continue;
            q.used.push_back({x - 18, x + 18});
            objects_.push_back({d, x, b.top, {}});
            return;
        }
    }

    // The far wall: each zone's picture repeated up its part of the far
    // wall's world, where the view shows it while the play field shows the
    // zone; a bulkhead over each joint.
    static int FarY(int y) { return y * kBackHeight / kHeight + 72; }

    // Each zone's wall starts where the last picture of the one below ends,
    // so no picture reaches over the next zone's and the bulkhead lies on
    // the joint itself.
    void Walls() {
        const Def* previous = nullptr;
        int y = 0;
        for (size_t i = 0; i < style_.zones.size(); ++i) {
            const Zone& z = style_.zones[i];
            const int y0 = y;
            const int y1 = i + 1 == style_.zones.size() ? kBackHeight + 240 : FarY(z.top);
            // Out of the shaft into the open: its mouth first.
            if (z.wall == &kSky && previous && previous != &kSky && previous != &kTowerWall && previous != &kIronTower) {
                walls_.push_back({&kShaftMouth, kWidth / 2, y + kWallHeight / 2, {}});
                y += kWallHeight;
            }
            for (; y < y1; y += kWallHeight) walls_.push_back({z.wall, kWidth / 2, y + kWallHeight / 2, {}});
            if (i > 0) far_.push_back({&kBulkhead, kWidth / 2, y0, {}});
            wallSpans_.push_back({y0, y});
            previous = z.wall;
        }
    }

    void Scenery() {
        // The far wall's own things, zone by zone, kept apart.
        std::vector<Rect> back;
        int from = 0;
        for (size_t i = 0; i < style_.zones.size(); ++i) {
            const Zone& z = style_.zones[i];
            const int y0 = wallSpans_[i].first + 80, y1 = wallSpans_[i].second - 60;
            for (int y = y0; y < y1 && !z.far.empty(); y += z.farSpacing + random_.Below(z.farSpacing)) {
                const Def* d = Pick(random_, z.far);
                const int x = random_.Below(kWidth - 2 * kMargin - d->Width()) + kMargin - d->x1;
                const Placed p{d, x, y, {}};
                bool clash = false;
                for (const Rect& r : back) clash = clash || Overlap(r, p.Box());
                if (clash) continue;
                back.push_back(p.Box());
                far_.push_back(p);
            }
            // At the sides of the play field: pipes, valves, gauges and
            // chains, where they do not cover a platform.
            for (int y = std::max(from, 300) + 100; y < z.top - 100 && !z.near.empty(); y += z.nearSpacing + random_.Below(z.nearSpacing)) {
                const Def* d = Pick(random_, z.near);
                const int lo = std::max(kMargin, z.left - 60), hi = std::min(kWidth - kMargin, z.right + 60);
                const int x = random_.Chance(50) ? lo + 14 + random_.Below(24) : hi - 14 - random_.Below(24);
                const Placed p{d, x, y, {}};
                bool clash = false;
                if (d != &kPipe && d != &kChain)
                    for (const Platform& q : platforms_) clash = clash || Overlap(q.p.Box(), p.Box());
                if (!clash) scenery_.push_back(p);
            }
            from = z.top;
        }
        // Daylight at the very top: the sun over the shaft.
        far_.push_back({&kSun, 430, kBackHeight + 110, {}});
    }

    // The finish: the top row is one long run of gantries with pennants,
    // under a chequered banner that is in view from the last screen on.
    void Finish() {
        for (Platform& q : platforms_) {
            if (q.p.y != kFinishRow || q.block) continue;
            On(q, &kPennant);
            On(q, &kBeacon);
        }
        scenery_.push_back({&kFinish, kWidth / 2, kHeight - 2, {}});
    }

    std::string Text() const {
        std::vector<const Placed*> all;
        for (const Placed& p : walls_) all.push_back(&p);
        for (const Placed& p : far_) all.push_back(&p);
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
    std::vector<int> rowY_;
    std::vector<Platform> platforms_;
    std::vector<Placed> objects_;
    std::vector<Placed> lifts_;
    std::vector<Placed> walls_;
    std::vector<Placed> far_;
    std::vector<Placed> scenery_;
    std::vector<Shaft> shafts_;
    std::vector<std::pair<int, int>> wallSpans_;  // each zone's far wall, bottom to top
    int lastRoute_ = -1;
};

// The zones' furniture, shared by the levels.
const std::vector<Weighted> kFloodedFar = {{&kPorthole, 5}, {&kPipes, 3}, {&kBackChain, 2}, {&kSign, 1}};
const std::vector<Weighted> kWorksFar = {{&kFlywheel, 5}, {&kFan, 3}, {&kTruss, 3}, {&kSign, 1}};
const std::vector<Weighted> kBoilerFar = {{&kPipes, 5}, {&kFan, 2}, {&kTruss, 2}, {&kBackChain, 2}};
const std::vector<Weighted> kSkyFar = {{&kCloud, 3}, {&kCloudBank, 3}};
const std::vector<Weighted> kFloodedNear = {{&kPipe, 3}, {&kValve, 2}, {&kGauge, 1}};
const std::vector<Weighted> kWorksNear = {{&kGauge, 3}, {&kChain, 3}, {&kPipe, 1}};
const std::vector<Weighted> kBoilerNear = {{&kPipe, 4}, {&kValve, 3}, {&kGauge, 2}};
const std::vector<Weighted> kSkyNear = {{&kChain, 1}};

// A zone with its wall and nothing in it yet.
Zone Plain(int top, const Def* wall) {
    Zone z{};
    z.top = top;
    z.wall = wall;
    z.stepMin = 40, z.stepMax = 52;
    z.left = 0, z.right = kWidth;
    z.share = 0.7;
    z.extraChance = 70, z.thirdChance = 20, z.blockChance = 0;
    z.onChance = 40, z.underChance = 30;
    z.ladderChance = 10;
    z.stairs = &kLongLadder;
    z.farSpacing = 150, z.nearSpacing = 200;
    return z;
}

// The demo: every kind of object, zone by zone, from the boiler house at
// the bottom up through the flooded pumps and the engine works to
// daylight. The boiler house is kind to whoever stands still: wide
// platforms everywhere a bursting bubble can drop a player, nothing that
// pushes, burns or shoots.
Style Demo() {
    Style s;
    s.seed = 20000;
    Zone house = Plain(3300, &kBoilerWall);
    house.platforms = {{&kGirder224, 4}, {&kGirder160, 6}, {&kCatwalk192, 5}, {&kCatwalk128, 3}, {&kGirder112, 2}};
    house.stepMin = 38, house.stepMax = 48;
    house.share = 0.6;
    house.extraChance = 90, house.thirdChance = 40;
    house.onRoute = {{&kBonusHealth, 4}, {&kBonusSpread, 4}, {&kBonusJetpack, 4}, {&kBonusRocket, 3}, {&kBonusMine, 2},
                     {&kCrate, 3}, {&kDrum, 4}};
    house.onSide = {{&kDrum, 4}, {&kCrate, 3}, {&kBonusHealth, 2}, {&kBonusThumper, 2}};
    house.under = {{&kDripping, 4}, {&kLamp, 4}, {&kCables, 3}};
    house.underChance = 40;
    house.ladderChance = 15;
    house.far = kBoilerFar, house.near = kBoilerNear;
    house.catchAll = true;

    Zone flooded = Plain(9000, &kFloodedWall);
    flooded.platforms = {{&kDeck160, 6}, {&kDeck256, 3}, {&kCatwalk192, 5}, {&kGirder160, 4}, {&kCatwalk128, 3},
                         {&kGirder80, 2}};
    flooded.stepMin = 40, flooded.stepMax = 52;
    flooded.extraChance = 80, flooded.thirdChance = 30;
    flooded.onRoute = {{&kBonusHealth, 4}, {&kBonusSpread, 3}, {&kBonusJetpack, 3}, {&kBonusRocket, 3}, {&kBonusMine, 2},
                       {&kCrate, 3}, {&kPump, 5}, {&kBall, 2}, {&kSpring, 2}, {&kFloorTurret, 1}};
    flooded.onSide = {{&kPump, 5}, {&kCrate, 3}, {&kBonusThumper, 2}, {&kHole, 1}, {&kFloorTurret, 1}};
    flooded.under = {{&kDripping, 6}, {&kWeed, 6}, {&kLamp, 3}, {&kCeilingTurret, 2}};
    flooded.underChance = 45;
    flooded.ladderChance = 15;
    flooded.liftEvery = 28;
    flooded.rocks = 6;
    flooded.far = kFloodedFar, flooded.near = kFloodedNear;

    Zone works = Plain(16500, &kEngineWall);
    works.platforms = {{&kGirder80, 8}, {&kGirder112, 10}, {&kGirder160, 6}, {&kCatwalk96, 6}, {&kCatwalk128, 5},
                       {&kGirder48, 2}};
    works.stepMin = 44, works.stepMax = 56;
    works.share = 0.75;
    works.blockChance = 25;
    works.onRoute = {{&kBonusHealth, 4}, {&kBonusSpread, 3}, {&kBonusRocket, 3}, {&kBonusMine, 3}, {&kBonusJetpack, 3},
                     {&kCrate, 4}, {&kBarrel, 2}, {&kCog, 3}, {&kCart, 4}, {&kSteelBox, 3}, {&kSpring, 3},
                     {&kVent, 3}, {&kDrum, 2}, {&kPress, 2}, {&kHole, 1}, {&kFloorTurret, 1}};
    works.onSide = {{&kPress, 5}, {&kFloorTurret, 2}, {&kCart, 2}, {&kSmallFire, 3}, {&kFire, 2}, {&kBonusThumper, 2},
                    {&kBonusJetpack, 2}};
    works.under = {{&kCeilingTurret, 3}, {&kCables, 4}, {&kLamp, 4}, {&kDripping, 1}};
    works.liftEvery = 24;
    works.rocks = 14;
    works.far = kWorksFar, works.near = kWorksNear;

    Zone daylight = Plain(kHeight, &kSky);
    daylight.platforms = {{&kGantry96, 6}, {&kGantry160, 5}, {&kCatwalk96, 3}, {&kCatwalk64, 2}};
    daylight.stepMin = 44, daylight.stepMax = 54;
    daylight.onRoute = {{&kBonusHealth, 3}, {&kBonusRocket, 2}, {&kBonusJetpack, 2}, {&kSpring, 2}, {&kPennant, 4},
                        {&kBeacon, 3}, {&kHole, 1}};
    daylight.onSide = {{&kPennant, 4}, {&kFloorTurret, 2}, {&kBeacon, 2}};
    daylight.under = {{&kLamp, 2}, {&kCeilingTurret, 1}};
    daylight.underChance = 15;
    daylight.liftEvery = 20;
    daylight.rocks = 4;
    daylight.far = kSkyFar, daylight.farSpacing = 190;
    daylight.near = kSkyNear, daylight.nearSpacing = 500;
    s.zones = {house, flooded, works, daylight};
    return s;
}

// Easy: low steps of 30 to 45 pixels on wide platforms, stairs up every
// hard step higher up, armour and a little fuel within reach, and few
// hazards. The flooded pumps at the bottom are climbed by jumps alone and
// hold no fuel at all, so that a newcomer learns to jump before flying;
// the engine works show the mines and thumpers.
Style Easy() {
    Style s;
    s.seed = 4711;
    s.noJetpackBelow = 1500;
    Zone flooded = Plain(5000, &kFloodedWall);
    flooded.platforms = {{&kDeck256, 6}, {&kDeck160, 6}, {&kCatwalk192, 4}, {&kGirder224, 3}};
    flooded.stepMin = 30, flooded.stepMax = 45;
    flooded.share = 0.5;
    flooded.extraChance = 85, flooded.thirdChance = 30;
    flooded.onRoute = {{&kBonusSpread, 1}, {&kSpring, 2}, {&kPump, 4}, {&kCrate, 2}};
    flooded.onSide = {{&kPump, 4}, {&kCrate, 1}};
    flooded.under = {{&kDripping, 6}, {&kWeed, 6}, {&kLamp, 3}};
    flooded.underChance = 40;
    flooded.ladderChance = 0;
    flooded.far = kFloodedFar, flooded.near = kFloodedNear;
    flooded.catchAll = true;
    flooded.supplies = {{&kBonusHealth, 12}, {&kBonusJetpack, 5}};

    Zone works = Plain(10500, &kEngineWall);
    works.platforms = {{&kGirder160, 8}, {&kGirder224, 6}, {&kCatwalk192, 6}, {&kCatwalk128, 4}, {&kDeck160, 2}};
    works.stepMin = 32, works.stepMax = 42;
    works.share = 0.55;
    works.onRoute = {{&kBonusSpread, 1}, {&kBonusRocket, 1}, {&kSpring, 5}, {&kCrate, 3}, {&kSteelBox, 1}};
    works.onSide = {{&kPress, 2}, {&kCart, 1}, {&kCrate, 2}};
    works.under = {{&kLamp, 5}, {&kCables, 4}, {&kDripping, 2}};
    works.ladderChance = 10;
    works.liftEvery = 30;
    works.rocks = 2;
    works.far = kWorksFar, works.near = kWorksNear;
    works.helpHardSteps = true;
    works.supplies = {{&kBonusHealth, 10}, {&kBonusJetpack, 7}, {&kBonusMine, 6}, {&kBonusThumper, 4}};

    Zone boilers = Plain(16000, &kBoilerWall);
    boilers.platforms = {{&kGirder160, 8}, {&kCatwalk192, 6}, {&kGirder112, 4}, {&kCatwalk128, 4}};
    boilers.stepMin = 34, boilers.stepMax = 45;
    boilers.share = 0.6;
    boilers.onRoute = {{&kBonusRocket, 1}, {&kBonusSpread, 1}, {&kVent, 5}, {&kDrum, 2}, {&kCrate, 2}};
    boilers.onSide = {{&kSmallFire, 2}, {&kDrum, 2}, {&kHole, 1}};
    boilers.under = {{&kDripping, 4}, {&kLamp, 4}, {&kCeilingTurret, 1}};
    boilers.ladderChance = 10;
    boilers.liftEvery = 30;
    boilers.rocks = 3;
    boilers.far = kBoilerFar, boilers.near = kBoilerNear;
    boilers.helpHardSteps = true;
    boilers.supplies = {{&kBonusHealth, 10}, {&kBonusJetpack, 7}};

    Zone daylight = Plain(kHeight, &kSky);
    daylight.platforms = {{&kGantry160, 8}, {&kGantry96, 4}, {&kCatwalk192, 3}};
    daylight.stepMin = 36, daylight.stepMax = 45;
    daylight.share = 0.6;
    daylight.onRoute = {{&kSpring, 3}, {&kPennant, 4}, {&kBeacon, 3}};
    daylight.onSide = {{&kPennant, 4}, {&kBeacon, 2}};
    daylight.under = {{&kLamp, 2}};
    daylight.underChance = 15;
    daylight.ladderChance = 10;
    daylight.liftEvery = 24;
    daylight.far = kSkyFar, daylight.farSpacing = 190;
    daylight.near = kSkyNear, daylight.nearSpacing = 500;
    daylight.helpHardSteps = true;
    daylight.supplies = {{&kBonusHealth, 7}, {&kBonusJetpack, 6}};
    s.zones = {flooded, works, boilers, daylight};
    return s;
}

// The tower: out of the engine house at its foot, up a narrow stone tower
// and its iron frame, by high jumps between small ledges, iron stairs and
// lifts, to the open top.
Style Tower() {
    Style s;
    s.seed = 666;
    Zone house = Plain(1300, &kEngineWall);
    house.platforms = {{&kGirder224, 4}, {&kGirder160, 6}, {&kCatwalk192, 3}, {&kCatwalk128, 3}};
    house.stepMin = 40, house.stepMax = 50;
    house.extraChance = 85, house.thirdChance = 30;
    house.onRoute = {{&kBonusHealth, 3}, {&kBonusRocket, 3}, {&kCrate, 3}, {&kSteelBox, 2}};
    house.onSide = {{&kCrate, 3}, {&kBonusMine, 2}};
    house.under = {{&kCables, 5}, {&kLamp, 5}};
    house.stairs = &kIronStair;
    house.far = kWorksFar, house.near = kWorksNear;
    house.catchAll = true;

    Zone stone = Plain(11000, &kTowerWall);
    stone.platforms = {{&kLedge64, 8}, {&kLedge112, 8}, {&kGirder80, 3}, {&kCatwalk64, 3}};
    stone.stepMin = 46, stone.stepMax = 56;
    stone.left = 150, stone.right = 410;
    stone.share = 0.8;
    stone.extraChance = 55, stone.thirdChance = 0;
    stone.blockChance = 30;
    stone.onRoute = {{&kBarrel, 3}, {&kCog, 3}, {&kBall, 2}, {&kCart, 2}, {&kCrate, 3}, {&kDrum, 4}, {&kHole, 2},
                     {&kBonusHealth, 3}, {&kBonusRocket, 3}, {&kBonusMine, 3}, {&kBonusThumper, 2}, {&kFloorTurret, 1}};
    stone.onSide = {{&kFire, 2}, {&kSmallFire, 3}, {&kPress, 3}, {&kFloorTurret, 3}, {&kHole, 1}, {&kBonusJetpack, 2}};
    stone.under = {{&kCeilingTurret, 3}, {&kLamp, 3}, {&kDripping, 2}};
    stone.underChance = 40;
    stone.ladderChance = 25;
    stone.stairs = &kIronStair;
    stone.liftEvery = 22;
    stone.rocks = 30;
    stone.far = kSkyFar, stone.farSpacing = 160;

    Zone iron = Plain(18700, &kIronTower);
    iron.platforms = {{&kGirder48, 6}, {&kGirder80, 8}, {&kCatwalk64, 6}, {&kGantry96, 5}};
    iron.stepMin = 48, iron.stepMax = 57;
    iron.left = 150, iron.right = 410;
    iron.share = 0.85;
    iron.extraChance = 50, iron.thirdChance = 0;
    iron.blockChance = 15;
    iron.onRoute = stone.onRoute;
    iron.onSide = stone.onSide;
    iron.under = {{&kCeilingTurret, 4}, {&kLamp, 2}, {&kCables, 2}};
    iron.underChance = 45;
    iron.ladderChance = 25;
    iron.stairs = &kIronStair;
    iron.liftEvery = 18;
    iron.rocks = 25;
    iron.far = kSkyFar, iron.farSpacing = 140;

    Zone top = Plain(kHeight, &kSky);
    top.platforms = {{&kGantry96, 6}, {&kGantry160, 4}};
    top.stepMin = 44, top.stepMax = 54;
    top.left = 110, top.right = 450;
    top.share = 0.8;
    top.onRoute = {{&kPennant, 4}, {&kBeacon, 3}, {&kBonusHealth, 2}, {&kFloorTurret, 1}};
    top.onSide = {{&kPennant, 3}, {&kFloorTurret, 2}};
    top.under = {{&kCeilingTurret, 2}, {&kLamp, 2}};
    top.ladderChance = 20;
    top.stairs = &kIronStair;
    top.far = kSkyFar, top.farSpacing = 190;
    s.zones = {house, stone, iron, top};
    return s;
}

}  // namespace

std::string LayoutLevel(const std::string& name) {
    if (name == "demo") return Level(Demo()).Build();
    if (name == "easy") return Level(Easy()).Build();
    if (name == "tower") return Level(Tower()).Build();
    return {};
}

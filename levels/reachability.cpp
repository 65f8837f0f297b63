#include "levels/reachability.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "core/shapes.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "levels/character_motion.h"
#include "levels/span_set.h"
#include "services/play_state.h"
#include "world/camera.h"
#include "world/catapult.h"
#include "world/game_object.h"
#include "world/moving_structure.h"
#include "world/structure.h"
#include "world/type_table.h"

namespace {

// The view keeps the highest character at most its upper band above the
// water, so the water is never further than that below the highest point a
// character has reached.
constexpr int kWaterLag = kCameraUpperBand;
// A lift is tried as a standing platform every so many pixels of its path.
constexpr int kLiftStationStep = 4;
// Columns of stairs whose top (or bottom) rows lie this close leave them
// as one.
constexpr int kStairsExitRows = 3;
// An object stands on a platform line at its bottom edge, or a little
// below it when it was put down slightly above the platform and falls on.
constexpr int kStandAbove = 1;
constexpr int kStandBelow = 8;
// A jump or a drop lasts well under this many ticks before it lands or the
// water takes the character; a bound, not a rule.
constexpr int kMaxFlightTicks = 4000;

constexpr int kNoWater = std::numeric_limits<int>::max();

// Positions and shapes as a level and a definition file give them, held
// well inside the range of int, so that no sum below overflows whatever
// the files say. The shipped ones are far smaller.
constexpr int64_t kFarAway = int64_t{1} << 26;
constexpr int64_t kLargestRadius = int64_t{1} << 20;
int Far(int64_t v) { return static_cast<int>(std::clamp(v, -kFarAway, kFarAway)); }
int Radius(int64_t r) { return static_cast<int>(std::clamp<int64_t>(r, 0, kLargestRadius)); }
// A lift's path is tried at most at this many stations.
constexpr int64_t kMostLiftStations = 20000;

// Fixed-point x that rounds to the whole pixels from..to.
int64_t FixedFrom(int x) { return int64_t{x} * 256 - 128; }
int64_t FixedTo(int x) { return int64_t{x} * 256 + 127; }

int64_t SquareRootFloor(int64_t v) {
    if (v <= 0) return 0;
    auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

// A platform line at one place: its height, where a foot stands on it,
// and its extent in world pixels; the platform it belongs to, and its
// footings.
struct cPlatformLine {
    int height, from, to;
    int platform;
    int firstFooting = 0, footings = 0;
};

// A stretch of positions from which a character stands on a platform line:
// its foot overlaps the line, the side margins let it be there and no
// impenetrable structure holds its body back. A line under a low block
// may have several, which a character cannot walk between. Each is a
// place of the search.
struct cFooting {
    int standY;    // the character's y
    int from, to;  // its x
    int platform;
};

// A disc in the space of character positions: a character at (x, y)
// touches the thing the disc stands for when (x - cx)^2 + (y - cy)^2 < r^2,
// that is when one of its body circles overlaps one of the thing's circles.
struct cDisc {
    int cx, cy, radius;
    int owner;  // the climbing region, for stairs
};

// Discs ordered by height, asked row by row.
class cDiscIndex {
public:
    void Add(const cDisc& d) {
        discs_.push_back(d);
        maxRadius_ = std::max(maxRadius_, d.radius);
    }
    void Sort() {
        std::sort(discs_.begin(), discs_.end(), [](const cDisc& a, const cDisc& b) { return a.cy < b.cy; });
    }
    // f(disc, from, to) for every disc that covers the whole pixels from..to
    // of row y.
    template <typename F>
    void AtRow(int y, F&& f) const {
        auto it = std::lower_bound(discs_.begin(), discs_.end(), y - maxRadius_,
                                   [](const cDisc& d, int v) { return d.cy < v; });
        for (; it != discs_.end() && it->cy <= y + maxRadius_; ++it) {
            const int64_t dy = y - it->cy;
            const int64_t room = int64_t{it->radius} * it->radius - dy * dy;
            if (room <= 0) continue;
            const auto w = static_cast<int>(SquareRootFloor(room - 1));
            f(*it, it->cx - w, it->cx + w);
        }
    }

private:
    std::vector<cDisc> discs_;
    int maxRadius_ = 0;
};

// Where a climbing character can be: for each row from the lowest up, the
// runs of whole-pixel x.
struct cClimbingRegion {
    int lowest = 0;
    std::vector<std::vector<std::pair<int, int>>> rows;
    int Highest() const { return lowest + static_cast<int>(rows.size()) - 1; }
};

// The character in the air: where it may be, how high, and how high the
// water is at least.
struct cLaunch {
    cFall fall;
    cSpanSet xs;
    int water;
};

class cReachabilitySearch {
public:
    explicit cReachabilitySearch(const cCharacterMotion& motion) : motion_(motion) {}

    void Build();
    void Search();
    void Collect(cReachability& out) const;

private:
    bool IsStructureList(cList* const* list) const { return list == &gLists.structure; }
    void AddPlatform(cGameObject& o);
    void AddLines(const cGameObject& o, int x, int y, int platform);
    void AddBlocker(const cGameObject& o);
    void BuildClimbingRegions(const std::vector<cGameObject*>& stairs);

    void Reach(int node, int water);
    void LaunchFromFooting(int node, int water);
    void LaunchFromStairs(int region, int water);
    void Fly(cLaunch launch);
    void AddFootings(cPlatformLine& line);
    int RegionNode(int region) const { return static_cast<int>(footings_.size()) + region; }

    // The line an object stands on, as a place in lines_, or -1.
    int LineUnder(const cGameObject& o) const;
    // Whether a character gets to where the object stands on that line.
    bool Reached(const cGameObject& o, const cPlatformLine& line) const;

    const cCharacterMotion& motion_;
    std::vector<cGameObject*> platforms_;
    std::vector<bool> launcher_;             // per platform: a catapult
    std::vector<cPlatformLine> lines_;       // by height
    std::vector<cFooting> footings_;         // node i is footing i
    std::vector<cGameObject*> others_;       // objects that might stand on a platform
    cDiscIndex blockers_;
    cDiscIndex climbing_;
    std::vector<cClimbingRegion> regions_;  // node footings_.size() + i
    std::vector<int> water_;                // per node: the lowest water it is reached with
    std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> queue_;
    cSpanSet previousXs_;  // a flight's positions one tick before
    std::vector<std::pair<int64_t, int64_t>> landed_;  // what a tick's landings take out of a flight
    bool topReached_ = false;
};

void cReachabilitySearch::AddLines(const cGameObject& o, int x, int y, int platform) {
    for (const cList* l = o.lineShapes; l; l = l->Next()) {
        const auto* line = static_cast<const cLine*>(l);
        lines_.push_back({Far(int64_t{y} - line->top), Far(int64_t{x} + std::min(line->left, line->right)),
                          Far(int64_t{x} + std::max(line->left, line->right)), platform});
    }
}

void cReachabilitySearch::AddPlatform(cGameObject& o) {
    const int platform = static_cast<int>(platforms_.size());
    platforms_.push_back(&o);
    const auto* lift = dynamic_cast<const cMovingStructure*>(&o);
    if (!lift || !o.waypoints) {
        AddLines(o, o.x, o.y, platform);
        return;
    }
    // A lift runs from where it stands to its first waypoint, then to and
    // fro along the waypoints; it is a platform at every station of that
    // path, and one can ride from any station to any other.
    int64_t fromX = Far(o.x), fromY = Far(o.y);
    AddLines(o, o.x, o.y, platform);
    for (const cList* w = o.waypoints; w; w = w->Next()) {
        const auto* spot = static_cast<const cSpot*>(w);
        const int64_t toX = Far(spot->x), toY = Far(spot->y);
        const int64_t dx = toX - fromX, dy = toY - fromY;
        const int64_t steps =
            std::clamp<int64_t>(std::max(std::abs(dx), std::abs(dy)) / kLiftStationStep, 1, kMostLiftStations);
        for (int64_t i = 1; i <= steps; ++i)
            AddLines(o, static_cast<int>(fromX + dx * i / steps), static_cast<int>(fromY + dy * i / steps), platform);
        fromX = toX;
        fromY = toY;
    }
}

void cReachabilitySearch::AddBlocker(const cGameObject& o) {
    for (const cList* t = o.circleShapes; t; t = t->Next()) {
        const auto* c = static_cast<const cCircle*>(t);
        for (const cBodyCircle& b : motion_.body)
            blockers_.Add({Far(int64_t{o.x} + c->x - b.x), Far(int64_t{o.y} - c->y + b.y),
                           Radius(int64_t{c->radius} + b.radius), -1});
    }
}

void cReachabilitySearch::BuildClimbingRegions(const std::vector<cGameObject*>& stairs) {
    // Each stairs object's discs; stairs whose discs overlap are one region,
    // since a climber passes from one to the other without letting go.
    std::vector<std::vector<cDisc>> discs(stairs.size());
    for (size_t i = 0; i < stairs.size(); ++i) {
        const cGameObject& s = *stairs[i];
        for (const cList* t = s.circleShapes; t; t = t->Next()) {
            const auto* c = static_cast<const cCircle*>(t);
            for (const cBodyCircle& b : motion_.body)
                discs[i].push_back({Far(int64_t{s.x} + c->x - b.x), Far(int64_t{s.y} - c->y + b.y),
                                    Radius(int64_t{c->radius} + b.radius), -1});
        }
    }
    std::vector<int> parent(stairs.size());
    for (size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    std::function<int(int)> root = [&](int i) { return parent[i] == i ? i : parent[i] = root(parent[i]); };
    auto overlap = [](const cDisc& a, const cDisc& b) {
        const int64_t dx = a.cx - b.cx, dy = a.cy - b.cy, r = a.radius + b.radius;
        return dx * dx + dy * dy < r * r;
    };
    for (size_t i = 0; i < stairs.size(); ++i)
        for (size_t j = i + 1; j < stairs.size(); ++j) {
            if (root(static_cast<int>(i)) == root(static_cast<int>(j))) continue;
            bool joined = false;
            for (const cDisc& a : discs[i]) {
                for (const cDisc& b : discs[j])
                    if (overlap(a, b)) {
                        joined = true;
                        break;
                    }
                if (joined) break;
            }
            if (joined) parent[static_cast<size_t>(root(static_cast<int>(i)))] = root(static_cast<int>(j));
        }

    std::vector<std::vector<cDisc>> regionDiscs;
    std::vector<int> regionOf(stairs.size(), -1);
    for (size_t i = 0; i < stairs.size(); ++i) {
        const auto r = static_cast<size_t>(root(static_cast<int>(i)));
        if (regionOf[r] < 0) {
            regionOf[r] = static_cast<int>(regionDiscs.size());
            regionDiscs.emplace_back();
        }
        std::vector<cDisc>& into = regionDiscs[static_cast<size_t>(regionOf[r])];
        into.insert(into.end(), discs[i].begin(), discs[i].end());
    }

    // Each region as rows of runs, inside the side margins, from the water
    // at its lowest up to the top of the level, where a climber has won.
    for (std::vector<cDisc>& ds : regionDiscs) {
        int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
        for (const cDisc& d : ds) {
            low = std::min(low, d.cy - d.radius + 1);
            high = std::max(high, d.cy + d.radius - 1);
        }
        low = std::max(low, 0);
        high = std::min(high, motion_.levelTop);
        if (low > high) continue;
        cClimbingRegion region;
        region.lowest = low;
        region.rows.resize(static_cast<size_t>(high - low + 1));
        cDiscIndex own;
        for (cDisc& d : ds) {
            d.owner = static_cast<int>(regions_.size());
            own.Add(d);
            climbing_.Add(d);
        }
        own.Sort();
        for (int y = low; y <= high; ++y) {
            cSpanSet row;
            own.AtRow(y, [&](const cDisc&, int from, int to) { row.Add(from, to); });
            row.Clip(motion_.lowestX, motion_.highestX);
            for (const cSpanSet::cSpan& sp : row.Spans())
                region.rows[static_cast<size_t>(y - low)].emplace_back(static_cast<int>(sp.from),
                                                                      static_cast<int>(sp.to));
        }
        regions_.push_back(std::move(region));
    }
    climbing_.Sort();
}

void cReachabilitySearch::Build() {
    std::vector<cGameObject*> stairs;
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row) {
        if (row->shared || row->surface != &gSurfaces.playField) continue;
        for (cList** list : {row->belowViewList, row->activeList, row->aboveViewList}) {
            for (cList* node = *list; node; node = node->Next()) {
                auto* o = static_cast<cGameObject*>(node);
                if (row->activeList == &gLists.stairs) {
                    stairs.push_back(o);
                    others_.push_back(o);
                } else if (IsStructureList(row->activeList) && o->lineShapes) {
                    AddPlatform(*o);
                    // A catapult can be stood on, but it is there to throw
                    // players; it is reported like an object on a platform.
                    const bool launcher = dynamic_cast<const cCatapult*>(o) != nullptr;
                    launcher_.push_back(launcher);
                    if (launcher) others_.push_back(o);
                    const auto* s = dynamic_cast<const cStructure*>(o);
                    if (s && s->impenetrable && !dynamic_cast<const cMovingStructure*>(o)) AddBlocker(*o);
                } else {
                    others_.push_back(o);
                }
            }
        }
    }
    auto byHeight = [](const cPlatformLine& a, const cPlatformLine& b) { return a.height < b.height; };
    std::sort(lines_.begin(), lines_.end(), byHeight);
    blockers_.Sort();
    for (cPlatformLine& line : lines_) AddFootings(line);
    BuildClimbingRegions(stairs);
    water_.assign(footings_.size() + regions_.size(), kNoWater);
}

void cReachabilitySearch::AddFootings(cPlatformLine& line) {
    const cCharacterMotion& m = motion_;
    const int standY = line.height + m.footOffset;
    cSpanSet stand(std::max(line.from - m.footTo, m.lowestX), std::min(line.to - m.footFrom, m.highestX));
    blockers_.AtRow(standY, [&](const cDisc&, int from, int to) { stand.Remove(from, to); });
    line.firstFooting = static_cast<int>(footings_.size());
    line.footings = static_cast<int>(stand.Spans().size());
    for (const cSpanSet::cSpan& s : stand.Spans())
        footings_.push_back({standY, static_cast<int>(s.from), static_cast<int>(s.to), line.platform});
}

void cReachabilitySearch::Reach(int node, int water) {
    if (water >= water_[static_cast<size_t>(node)]) return;
    water_[static_cast<size_t>(node)] = water;
    queue_.emplace(water, node);
}

void cReachabilitySearch::Fly(cLaunch launch) {
    const cCharacterMotion& m = motion_;
    int y = launch.fall.WholeY();
    int highest = y;
    int water = launch.water;
    cSpanSet& xs = launch.xs;
    for (int tick = 0; tick < kMaxFlightTicks; ++tick) {
        const int before = y;
        launch.fall.Tick();
        y = launch.fall.WholeY();
        previousXs_ = xs;
        xs.Grow(m.stepX);
        xs.Clip(FixedFrom(m.lowestX), FixedTo(m.highestX));
        highest = std::max(highest, y);
        water = std::max(water, highest - kWaterLag);
        if (y < water) return;
        // Past the top the game is won; what lies up there counts as reached.
        if (y >= m.levelTop) topReached_ = true;
        // The order of the character's own update: impenetrable structures
        // hold it back, stairs catch it, and only then does it land. A body
        // that overlaps an impenetrable structure cannot rise, nor move
        // sideways; it can only fall where it was. A character stopped on
        // its way up is not followed further.
        blockers_.AtRow(y, [&](const cDisc&, int from, int to) {
            xs.Remove(FixedFrom(from), FixedTo(to));
            if (y <= before) xs.AddPart(previousXs_, FixedFrom(from), FixedTo(to));
        });
        climbing_.AtRow(y, [&](const cDisc& d, int from, int to) {
            if (!xs.Meets(FixedFrom(from), FixedTo(to))) return;
            Reach(RegionNode(d.owner), water);
            xs.Remove(FixedFrom(from), FixedTo(to));
        });
        // Platforms stop only a foot on its way down. A foot over two lines
        // stands on both.
        const int footBefore = before - m.footOffset, footNow = y - m.footOffset;
        if (footNow <= footBefore) {
            landed_.clear();
            auto it = std::lower_bound(lines_.begin(), lines_.end(), footNow,
                                       [](const cPlatformLine& l, int h) { return l.height < h; });
            for (; it != lines_.end() && it->height <= footBefore; ++it) {
                const int64_t from = FixedFrom(it->from - m.footTo), to = FixedTo(it->to - m.footFrom);
                if (!xs.Meets(from, to)) continue;
                for (int f = it->firstFooting; f < it->firstFooting + it->footings; ++f) {
                    const cFooting& footing = footings_[static_cast<size_t>(f)];
                    if (xs.Meets(FixedFrom(footing.from), FixedTo(footing.to))) Reach(f, water);
                }
                landed_.emplace_back(from, to);
            }
            for (const auto& [from, to] : landed_) xs.Remove(from, to);
        }
        if (xs.Empty()) return;
    }
}

void cReachabilitySearch::LaunchFromFooting(int node, int water) {
    const cCharacterMotion& m = motion_;
    const cFooting& footing = footings_[static_cast<size_t>(node)];
    const int standY = footing.standY;
    if (standY < water) return;  // a lift's station under water
    if (standY >= m.levelTop) topReached_ = true;
    // Walking into stairs that reach down to the platform.
    climbing_.AtRow(standY, [&](const cDisc& d, int a, int b) {
        if (a <= footing.to && footing.from <= b) Reach(RegionNode(d.owner), water);
    });
    const int64_t left = FixedFrom(footing.from), right = FixedTo(footing.to);
    Fly({JumpFrom(cFixed(standY)), cSpanSet(left, right), water});
    // Walking off either end: the last step on the footing is the first in
    // the air. What that step leaves on the platform lands on it again.
    Fly({DropFrom(cFixed(standY)), cSpanSet(left, std::min(right, left + m.stepX - 1)), water});
    Fly({DropFrom(cFixed(standY)), cSpanSet(std::max(left, right - m.stepX + 1), right), water});
}

void cReachabilitySearch::LaunchFromStairs(int r, int water) {
    const cClimbingRegion& region = regions_[static_cast<size_t>(r)];
    if (region.Highest() >= motion_.levelTop) topReached_ = true;
    // The top and the bottom row of every column: climbing up out of the
    // top hops, climbing down out of the bottom falls.
    constexpr int kNone = std::numeric_limits<int>::min();
    std::vector<int> top(static_cast<size_t>(motion_.highestX - motion_.lowestX + 1), kNone);
    std::vector<int> bottom(top.size(), kNone);
    for (size_t i = 0; i < region.rows.size(); ++i) {
        const int y = region.lowest + static_cast<int>(i);
        for (const auto& [from, to] : region.rows[i])
            for (int x = from; x <= to; ++x) {
                const auto c = static_cast<size_t>(x - motion_.lowestX);
                top[c] = std::max(top[c], y);
                if (bottom[c] == kNone) bottom[c] = y;
            }
    }
    // Neighbouring columns whose edge rows differ by a few pixels leave
    // together, from the lowest of their rows.
    auto columns = [&](const std::vector<int>& edge, auto launch) {
        for (size_t c = 0; c < edge.size();) {
            if (edge[c] == kNone) {
                ++c;
                continue;
            }
            size_t end = c;
            int low = edge[c], high = edge[c];
            while (end + 1 < edge.size() && edge[end + 1] != kNone &&
                   std::max(high, edge[end + 1]) - std::min(low, edge[end + 1]) <= kStairsExitRows) {
                ++end;
                low = std::min(low, edge[end]);
                high = std::max(high, edge[end]);
            }
            const int from = motion_.lowestX + static_cast<int>(c), to = motion_.lowestX + static_cast<int>(end);
            Fly({launch(low), cSpanSet(FixedFrom(from), FixedTo(to)), water});
            c = end + 1;
        }
    };
    // A climber is let go one step past the last row that still touches.
    const cFixed climb = ClimbStep();
    columns(top, [&](int y) { return JumpFrom(cFixed(y + 1) + climb); });
    columns(bottom, [&](int y) { return ClimbDownFrom(cFixed(y)); });

    // Letting go at the side drops. Between two platform heights the
    // highest row is the one to let go at: it meets the same platforms
    // below, later and so with more room to steer. So the rows are the top
    // one and those just under the standing height of every platform line.
    std::vector<int> rows{region.Highest()};
    auto it = std::lower_bound(lines_.begin(), lines_.end(), region.lowest - motion_.footOffset + 1,
                               [](const cPlatformLine& l, int h) { return l.height < h; });
    for (; it != lines_.end() && it->height + motion_.footOffset <= region.Highest(); ++it)
        rows.push_back(it->height + motion_.footOffset - 1);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int y : rows) {
        for (const auto& [from, to] : region.rows[static_cast<size_t>(y - region.lowest)]) {
            for (int x : {from - 1, to + 1}) {
                if (x < motion_.lowestX || x > motion_.highestX) continue;
                Fly({DropFrom(cFixed(y)), cSpanSet(FixedFrom(x), FixedTo(x)), water});
            }
        }
    }
}

void cReachabilitySearch::Search() {
    const cCharacterMotion& m = motion_;
    // A new character leaves its bubble anywhere in the lowest screen up to
    // where bubbles burst, and steers onto whatever is below it there.
    for (size_t f = 0; f < footings_.size(); ++f)
        if (footings_[f].standY >= 0 && footings_[f].standY <= m.releaseHeight) Reach(static_cast<int>(f), 0);
    for (size_t r = 0; r < regions_.size(); ++r) {
        const cClimbingRegion& region = regions_[r];
        for (int y = std::max(0, region.lowest); y <= std::min(m.releaseHeight, region.Highest()); ++y)
            if (!region.rows[static_cast<size_t>(y - region.lowest)].empty()) {
                Reach(RegionNode(static_cast<int>(r)), 0);
                break;
            }
    }
    // The lowest water first: a place reached with lower water can only
    // lead further than the same place reached with higher water.
    while (!queue_.empty()) {
        const auto [water, node] = queue_.top();
        queue_.pop();
        if (water != water_[static_cast<size_t>(node)]) continue;
        if (node < static_cast<int>(footings_.size()))
            LaunchFromFooting(node, water);
        else
            LaunchFromStairs(node - static_cast<int>(footings_.size()), water);
    }
}

int cReachabilitySearch::LineUnder(const cGameObject& o) const {
    const int bottom = Far(int64_t{o.y} - (o.type ? o.type->boundingBox.bottom : 0));
    auto it = std::upper_bound(lines_.begin(), lines_.end(), bottom + kStandAbove,
                               [](int h, const cPlatformLine& l) { return h < l.height; });
    while (it != lines_.begin()) {
        --it;
        if (it->height < bottom - kStandBelow) break;
        if (it->from <= o.x && o.x <= it->to) return static_cast<int>(it - lines_.begin());
    }
    return -1;
}

bool cReachabilitySearch::Reached(const cGameObject& o, const cPlatformLine& line) const {
    // A character that stands anywhere beside the object, within its box.
    const int from = o.type ? Far(int64_t{o.x} + o.type->boundingBox.left) : o.x;
    const int to = o.type ? Far(int64_t{o.x} + o.type->boundingBox.right) : o.x;
    for (int f = line.firstFooting; f < line.firstFooting + line.footings; ++f) {
        const cFooting& footing = footings_[static_cast<size_t>(f)];
        if (water_[static_cast<size_t>(f)] != kNoWater && footing.from <= to && from <= footing.to) return true;
    }
    return false;
}

void cReachabilitySearch::Collect(cReachability& out) const {
    out.checked = true;
    out.topReachable = topReached_;
    std::vector<bool> reached(platforms_.size(), false);
    for (size_t f = 0; f < footings_.size(); ++f)
        if (water_[f] != kNoWater) reached[static_cast<size_t>(footings_[f].platform)] = true;
    for (size_t i = 0; i < platforms_.size(); ++i) {
        if (launcher_[i]) continue;
        ++out.platforms;
        if (reached[i]) continue;
        out.unreachable.push_back({platforms_[i], true});
        ++out.unreachablePlatforms;
    }
    for (cGameObject* o : others_) {
        const int under = LineUnder(*o);
        if (under < 0 || Reached(*o, lines_[static_cast<size_t>(under)])) continue;
        out.unreachable.push_back({o, false});
        ++out.unreachableObjects;
    }
    std::stable_sort(out.unreachable.begin(), out.unreachable.end(),
                     [](const cUnreachableObject& a, const cUnreachableObject& b) {
                         if (a.object->y != b.object->y) return a.object->y < b.object->y;
                         return a.object->x < b.object->x;
                     });
}

}  // namespace

cReachability CheckReachability() {
    cReachability result;
    cCharacterMotion motion;
    if (!ReadCharacterMotion(gSurfaces.playField, motion)) return result;
    cReachabilitySearch search(motion);
    search.Build();
    search.Search();
    search.Collect(result);
    return result;
}

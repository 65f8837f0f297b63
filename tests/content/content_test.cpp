// The generated data folder holds everything the game looks up by name, in
// the forms its readers accept, and the shipped levels can be climbed.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <queue>
#include <set>
#include <string>

#include "tests/content/definitions.h"
#include "tests/support/game_test.h"

namespace fs = std::filesystem;

namespace {

class ContentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        defs = ReadDefinitions(DataFolder() / "WATER.KQS");
    }
    int Count(const std::string& type, const std::string& name = {}) const {
        return static_cast<int>(std::count_if(defs.begin(), defs.end(), [&](const Definition& d) {
            return d.type == type && (name.empty() || d.name == name);
        }));
    }
    const Definition* Find(const std::string& type, const std::string& name) const {
        for (const Definition& d : defs)
            if (d.type == type && d.name == name) return &d;
        return nullptr;
    }
    std::vector<Definition> defs;
};

const char* const kPlayerSequences[] = {
    "WALK LEFT", "WALK RIGHT", "WALK LEFT RIGHT", "JUMP LEFT", "JUMP RIGHT", "JUMP LEFT RIGHT",
    "JET LEFT", "JET RIGHT", "JET LEFT RIGHT", "DUCK LEFT", "DUCK RIGHT", "DUCK LEFT RIGHT",
    "WALK FIRE LEFT", "WALK FIRE RIGHT", "WALK FIRE UP", "JUMP FIRE LEFT", "JUMP FIRE RIGHT",
    "JUMP FIRE UP LEFT", "JUMP FIRE UP RIGHT", "JET FIRE LEFT", "JET FIRE RIGHT", "JET FIRE UP LEFT",
    "JET FIRE UP RIGHT", "DUCK FIRE LEFT", "DUCK FIRE RIGHT", "STUNNED", "CAPTURED", "CLIMBING",
    "KICK LEFT", "KICK RIGHT", "JET ON LEFT", "JET OFF LEFT", "JET ON RIGHT", "JET OFF RIGHT",
};

const char* const kPlayerSpots[] = {
    "WALK FIRE LEFT", "WALK FIRE RIGHT", "WALK FIRE UP", "JUMP FIRE LEFT", "JUMP FIRE RIGHT",
    "JUMP FIRE UP LEFT", "JUMP FIRE UP RIGHT", "JET FIRE LEFT", "JET FIRE RIGHT", "JET FIRE UP LEFT",
    "JET FIRE UP RIGHT", "DUCK FIRE LEFT", "DUCK FIRE RIGHT", "FIRE DOWN",
};

// Types the object factory can place, which a level maker can use.
const char* const kPlacedTypes[] = {
    "BACKGROUND SCENERY 1", "BACKGROUND SCENERY 2", "GAME SCENERY 1", "GAME SCENERY 2", "DRIPPING",
    "GAME SCENERY 3", "STRUCTURE", "MOVING STRUCTURE", "CATAPULT", "STAIRS", "BONUS", "FALLING",
    "PUSHABLE FALLING", "CRATE", "ROLLING", "HURTING", "INFLAMABLE", "MACHINE", "TURRET", "BLACK HOLE",
};

}  // namespace

namespace {

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        out.push_back(static_cast<int>(v));
        p = end;
    }
    return out;
}

}  // namespace

TEST_F(ContentTest, DefinitionsLookedUpByFixedNamesExist) {
    struct Need {
        const char* type;
        const char* name;  // "" any
        int atLeast;
    };
    const Need needs[] = {
        {"MINE", "MINE", 1}, {"BULLET", "BULLET", 1}, {"ROCKET", "ROCKET", 1}, {"THUMPER", "THUMPER", 1},
        {"FALLING SCENERY", "WATER DROP", 1}, {"BUBBLE", "", 2}, {"FALLING", "FLARE", 1}, {"HURTING", "", 2},
        {"ROLLING", "", 2}, {"PARTS", "", 4}, {"QUORVANE", "", 1}, {"BONUS", "MINE", 1}, {"BONUS", "SPREAD", 1},
        {"BONUS", "JETPACK", 1}, {"BONUS", "ROCKET", 1}, {"BONUS", "THUMPER", 1}, {"BONUS", "HEALTH", 1},
        {"PLAYER", "", 8},
    };
    for (const Need& n : needs) { EXPECT_GE(Count(n.type, n.name), n.atLeast) << n.type << "/" << n.name; }
    for (const char* type : kPlacedTypes) { EXPECT_GE(Count(type), 1) << type; }
    const Definition* rocket = Find("ROCKET", "ROCKET");
    ASSERT_NE(rocket, nullptr);
    for (const char* label : {"MOVING LEFT", "MOVING RIGHT", "MOVING UP", "EXPLODE", "FIRE", "TRAIL"})
        EXPECT_TRUE(rocket->frameLabels.count(label)) << label;
}

TEST_F(ContentTest, EveryPlayerHasItsSequencesShapesAndSpots) {
    for (const Definition& d : defs) {
        if (d.type != "PLAYER") continue;
        for (const char* label : kPlayerSequences) { EXPECT_TRUE(d.frameLabels.count(label)) << d.name << ": " << label; }
        for (const char* shape : {"STANDING", "DUCKED", "KICK LEFT", "KICK RIGHT"})
            EXPECT_GE(d.circles.count(shape) ? d.circles.at(shape) : 0, 1) << d.name << ": " << shape;
        for (const char* spot : kPlayerSpots) { EXPECT_EQ(d.spots.count(spot), 1u) << d.name << ": " << spot; }
        EXPECT_GE(d.lines, 1) << d.name;
        EXPECT_TRUE(d.soundLabels.count("GOT HIT")) << d.name;
        EXPECT_TRUE(d.frameLabels.count("SPLASH") && d.soundLabels.count("SPLASH")) << d.name;
    }
}

// Effects are made from an object's own type by label; a type that lacks
// the label would show nothing.
TEST_F(ContentTest, TypesCarryTheEffectsTheirClassesMake) {
    const std::map<std::string, std::vector<std::string>> effects = {
        {"BONUS", {"MOVING", "EXPLODE", "PICKUP", "SPLASH"}},
        {"BUBBLE", {"MOVING", "EXPLODE"}},
        {"TURRET", {"MOVING", "FIRE", "FIRE EFFECT", "EXPLOSIONS", "EXPLODE"}},
        {"MACHINE", {"MOVING", "SPIT"}},
        {"INFLAMABLE", {"MOVING", "ON FIRE", "EXPLODE", "SPLASH"}},
        {"CRATE", {"MOVING", "EXPLODE", "SPLASH"}},
        {"ROLLING", {"MOVING", "EXPLODE", "SPLASH"}},
        {"PUSHABLE FALLING", {"MOVING", "EXPLODE", "SPLASH"}},
        {"FALLING", {"MOVING", "EXPLODE", "SPLASH"}},
        {"HURTING", {"MOVING", "SPLASH"}},
        {"BLACK HOLE", {"MOVING", "ACTIVE", "SPLASH"}},
        {"THUMPER", {"MOVING", "EXPLOSIONS", "EXPLODE", "SPLASH"}},
        {"MINE", {"MOVING", "EXPLODE", "SPLASH"}},
        {"BULLET", {"MOVING", "FIRE", "TRAIL", "EXPLODE"}},
        {"PARTS", {"MOVING", "SPLASH"}},
        {"FALLING SCENERY", {"MOVING", "SPLASH"}},
        {"DRIPPING", {"MOVING"}},
        {"PLAYER", {"KICK EFFECT", "SPLASH"}},
        {"CATAPULT", {"ACTIVE"}},
    };
    for (const Definition& d : defs) {
        const auto it = effects.find(d.type);
        if (it == effects.end()) continue;
        for (const std::string& label : it->second) { EXPECT_TRUE(d.frameLabels.count(label)) << d.type << "/" << d.name << ": " << label; }
    }
    for (const Definition& d : defs) {
        if (d.type == "TURRET") { EXPECT_EQ(d.spots.count("FIRE"), 1u) << d.name; }
        if (d.type == "MACHINE" || d.type == "DRIPPING") { EXPECT_FALSE(d.spots.empty()) << d.name; }
    }
}

TEST_F(ContentTest, EveryNamedPictureSoundAndMapExists) {
    const std::set<std::string> maps = {"TRANS20", "TRANS40", "LIGHT", "GRAY"};
    const std::set<std::string> gravity = {"RIPPLE1", "RIPPLE2", "RIPPLE3", "RIPPLE4", "RIPPLE5", "RIPPLE6",
                                           "SPHERE40", "SPHERE60", "SPHERE80", "SPHERE100"};
    std::set<std::string> pictures, sounds;
    for (const auto& file : fs::directory_iterator(DataFolder() / "Bmp")) pictures.insert(file.path().stem().string());
    for (const auto& file : fs::directory_iterator(DataFolder() / "Wav")) sounds.insert(file.path().stem().string());
    for (const Definition& d : defs)
        for (const Entry& e : d.entries) {
            if (e.key == "IMAGE") { EXPECT_TRUE(pictures.count(e.value)) << d.type << "/" << d.name << ": " << e.value; }
            if (e.key == "SOUND") { EXPECT_TRUE(sounds.count(e.value)) << d.type << "/" << d.name << ": " << e.value; }
            if (e.key == "COLORMAP") { EXPECT_TRUE(maps.count(e.value)) << e.value; }
            if (e.key == "GRAVITY") { EXPECT_TRUE(gravity.count(e.value)) << e.value; }
        }
    for (const char* name : {"BACKGR", "AMBIENT1", "AMBIENT2", "ICON_DEATHS", "ICON_MINE", "ICON_SPREAD_GUN",
                             "ICON_JETPACK", "ICON_ROCKET", "ICON_THUMPER", "IN_GAME_POINTER"})
        EXPECT_TRUE(pictures.count(name)) << name;
    for (const char* name : {"ALARM", "CREAK"}) { EXPECT_TRUE(sounds.count(name)) << name; }
}

TEST(ContentFiles, PaletteKeepsTransparencyAndLightRamp) {
    FILE* f = std::fopen((DataFolder() / "KROMBIT.PAL").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char bytes[24 + 1024];
    ASSERT_EQ(std::fread(bytes, 1, sizeof bytes, f), sizeof bytes);
    std::fclose(f);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), "RIFF");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes) + 8, 4), "PAL ");
    const unsigned char* p = bytes + 24;
    auto rgb = [&](int i) { return std::array<int, 3>{p[4 * i], p[4 * i + 1], p[4 * i + 2]}; };
    EXPECT_EQ(rgb(0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(rgb(254), (std::array<int, 3>{255, 0, 255}));
    for (int i = 0; i < 256; ++i)
        if (i != 254) { EXPECT_NE(rgb(i), (std::array<int, 3>{255, 0, 255})) << i; }
    // The light ramp brightens toward 239.
    for (int i = 224; i < 239; ++i) {
        const auto a = rgb(i), b = rgb(i + 1);
        EXPECT_LE(a[0] + a[1] + a[2], b[0] + b[1] + b[2]) << i;
    }
    // The even entries alone stand in for every colour: none is far from one.
    for (int i = 1; i < 256; i += 2) {
        if (i == 255) continue;
        int best = 1 << 30;
        for (int j = 0; j < 256; j += 2) {
            const auto a = rgb(i), b = rgb(j);
            best = std::min(best, (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
        }
        EXPECT_LT(best, 40 * 40) << i;
    }
}

TEST(ContentFiles, PicturesAreEightBitBottomUpAndKeyedCleanly) {
    const std::set<std::string> solid = {"BACKGR", "AMBIENT1", "AMBIENT2", "ICON_DEATHS", "ICON_MINE",
                                         "ICON_SPREAD_GUN", "ICON_JETPACK", "ICON_ROCKET", "ICON_THUMPER"};
    int count = 0;
    for (const auto& file : fs::directory_iterator(DataFolder() / "Bmp")) {
        Bitmap b;
        const std::string name = file.path().stem().string();
        ASSERT_TRUE(ReadBitmap(file.path(), b)) << name;
        ++count;
        EXPECT_TRUE(b.bottomUp) << name;
        EXPECT_EQ(b.bits, 8) << name;
        EXPECT_EQ(b.compression, 0) << name;
        EXPECT_EQ(b.colours[254 * 4 + 2], 255);
        EXPECT_EQ(b.colours[254 * 4 + 1], 0);
        auto at = [&](int x, int y) { return (x < 0 || y < 0 || x >= b.width || y >= b.height) ? 254 : b.pixels[static_cast<size_t>(y) * b.width + x]; };
        int holes = 0, opaque = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                if (at(x, y) != 254) {
                    ++opaque;
                    continue;
                }
                // The transparent colour only where the picture is open, never
                // as a lone pixel inside a surface.
                if (at(x - 1, y) != 254 && at(x + 1, y) != 254 && at(x, y - 1) != 254 && at(x, y + 1) != 254) ++holes;
            }
        EXPECT_GT(opaque, 0) << name;
        if (solid.count(name)) { EXPECT_EQ(opaque, b.width * b.height) << name; }
        EXPECT_EQ(holes, 0) << name;
    }
    EXPECT_GT(count, 300);
    Bitmap back;
    ASSERT_TRUE(ReadBitmap(DataFolder() / "Bmp" / "BACKGR.BMP", back));
    EXPECT_GE(back.width, 560);
    for (const char* side : {"AMBIENT1", "AMBIENT2"}) {
        Bitmap b;
        ASSERT_TRUE(ReadBitmap(DataFolder() / "Bmp" / (std::string(side) + ".BMP"), b));
        EXPECT_EQ(b.width, 40) << side;
    }
}

TEST(ContentFiles, SoundsArePlainPcmWithoutClippingOrClicks) {
    int count = 0;
    for (const auto& file : fs::directory_iterator(DataFolder() / "Wav")) {
        Wave w;
        const std::string name = file.path().stem().string();
        ASSERT_TRUE(ReadWave(file.path(), w)) << name;
        ++count;
        EXPECT_EQ(w.format, 1) << name;
        EXPECT_EQ(w.channels, 1) << name;
        EXPECT_EQ(w.rate, 22050) << name;
        EXPECT_EQ(w.bits, 16) << name;
        ASSERT_GT(w.samples.size(), 1000u) << name;
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32000) << name;
        EXPECT_GT(peak, 3000) << name;
        EXPECT_LT(std::abs(w.samples.front()), 300) << name;
        EXPECT_LT(std::abs(w.samples.back()), 300) << name;
    }
    EXPECT_GE(count, 14);
}

namespace {

uint32_t Big(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + static_cast<size_t>(i));
    return v;
}

}  // namespace

// The music lasts a climb and loops cleanly: every track ends on the same
// tick, at the end of a whole bar, so a player that restarts the file at its
// end keeps the beat.
TEST(ContentFiles, MusicIsAStandardMidiFileOfThreeMinutesInWholeBars) {
    std::ifstream in(DataFolder() / "MAIN.MID", std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(b.size(), 14u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "MThd");
    EXPECT_EQ(Big(b, 8, 2), 1u);  // format 1
    const uint32_t tracks = Big(b, 10, 2), perBeat = Big(b, 12, 2);
    EXPECT_GE(tracks, 4u);
    ASSERT_GT(perBeat, 0u);
    uint32_t microsPerBeat = 0;
    std::set<uint32_t> ends;
    size_t at = 14;
    for (uint32_t t = 0; t < tracks; ++t) {
        ASSERT_EQ(std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4), "MTrk");
        const size_t end = at + 8 + Big(b, at + 4, 4);
        ASSERT_LE(end, b.size());
        at += 8;
        uint32_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        while (at < end && !ended) {
            uint32_t delta = 0;
            do delta = (delta << 7) | (b[at] & 0x7f);
            while (b[at++] & 0x80);
            tick += delta;
            if (b[at] & 0x80) status = b[at++];
            if (status == 0xff) {
                const uint8_t kind = b[at++];
                uint32_t length = 0;
                do length = (length << 7) | (b[at] & 0x7f);
                while (b[at++] & 0x80);
                if (kind == 0x51) microsPerBeat = Big(b, at, 3);
                if (kind == 0x2f) ended = true;
                at += length;
            } else {
                const int kind = status & 0xf0;
                at += (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
            }
        }
        EXPECT_TRUE(ended) << "track " << t;
        ends.insert(tick);
        at = end;
    }
    ASSERT_EQ(ends.size(), 1u) << "the tracks end on different ticks";
    EXPECT_EQ(*ends.begin() % (4 * perBeat), 0u);
    ASSERT_GT(microsPerBeat, 0u);
    const double seconds = double(*ends.begin()) / perBeat * microsPerBeat / 1e6;
    EXPECT_GE(seconds, 180.0);
    EXPECT_LE(seconds, 300.0);
}

namespace {

// How a player moves, in pixels and seconds: the jump's start speed and
// gravity, the speed in the air, and how far below a player's position its
// feet are.
constexpr double kJumpSpeed = 178, kGravity = 250, kAirSpeed = 90;

// Whether a jump from a standing place [left, right] at height `from` lands
// on [left2, right2] at height `to`: rising no higher than the jump goes,
// and crossing the gap between them, feet first, before it comes down.
bool JumpReaches(int left, int right, int from, int left2, int right2, int to, int highest) {
    const int rise = to - from;
    if (rise > highest) return false;
    const double d = kJumpSpeed * kJumpSpeed - 2 * kGravity * (rise + 3);
    if (d < 0) return false;
    const double airborne = (kJumpSpeed + std::sqrt(d)) / kGravity;
    const int gap = std::max(left2 - right, left - right2);
    return gap <= 0.95 * (kAirSpeed * airborne + 10);
}

// One place to stand: a platform, a lift (anywhere between its lowest and
// highest stop) or the top of stairs (where their hop leaves the player).
struct Place {
    int left, right, low, high;
    bool solid;  // nothing passes up through it
    std::string what;
};

// The best heights for a jump from a to b within their ranges, rising no
// more than `highest`.
bool Reaches(const Place& a, const Place& b, int highest) {
    const int to = std::clamp(a.high, b.low, b.high);
    const int from = std::clamp(to, a.low, a.high);
    if (!JumpReaches(a.left, a.right, from, b.left, b.right, to, highest)) return false;
    // Up onto a solid block: only from beside it, not from under it.
    if (b.solid && to > from && a.left >= b.left - 12 && a.right <= b.right + 12) return false;
    return true;
}

// A shipped level as a climber sees it: its places to stand, the stairs
// on them, the types it uses and where its pick-ups lie.
struct LevelMap {
    std::vector<Place> places;  // platforms and lifts first, then stair tops
    size_t platforms = 0;
    std::vector<int> stairBase;   // per stair top: the platform it stands on
    std::vector<bool> lift;       // per platform: whether it is a lift
    std::set<std::string> types;
    std::multimap<std::string, int> bonuses;  // name, height
    std::vector<std::string> zones;  // the far walls from the bottom up, one name a zone
};

// Walks the reach from the lowest platforms: jumps of at most highestStep
// and, when allowed, lifts and stairs. Returns the highest place reached.
int Climb(const LevelMap& m, int highestStep, bool liftsAndStairs, std::vector<bool>& reached) {
    int lowest = 1 << 30;
    for (size_t i = 0; i < m.platforms; ++i) lowest = std::min(lowest, m.places[i].low);
    reached.assign(m.places.size(), false);
    std::queue<size_t> open;
    for (size_t i = 0; i < m.platforms; ++i)
        if (m.places[i].low == lowest) reached[i] = true, open.push(i);
    while (!open.empty()) {
        const size_t a = open.front();
        open.pop();
        for (size_t j = 0; j < m.places.size(); ++j) {
            if (reached[j]) continue;
            if (!liftsAndStairs && (j >= m.platforms || m.lift[j])) continue;
            const bool climbed = j >= m.platforms && m.stairBase[j - m.platforms] == static_cast<int>(a);
            if (climbed || (j < m.platforms && Reaches(m.places[a], m.places[j], highestStep))) reached[j] = true, open.push(j);
        }
    }
    int top = 0;
    for (size_t i = 0; i < m.platforms; ++i)
        if (reached[i]) top = std::max(top, m.places[i].high);
    return top;
}

}  // namespace

class ShippedLevelTest : public ContentTest {
protected:
    // Reads a level with its header checked; every record must be of a
    // known definition.
    LevelMap Read(const std::string& level) const {
        LevelMap m;
        const auto records = ReadLevel(DataFolder() / level);
        EXPECT_GE(records.size(), 2u) << level;
        if (records.size() < 2) return m;
        EXPECT_EQ(records[0].size(), 2u) << level;
        EXPECT_EQ(records[0][0].value, "KROMBIT LEVEL");
        EXPECT_EQ(records[0][1].key, "VERSION");
        EXPECT_EQ(records[0][1].value, "3");
        struct Stair {
            int x, base, top;
        };
        std::vector<Stair> stairs;
        std::multimap<int, std::string> walls;
        for (size_t i = 1; i < records.size(); ++i) {
            std::map<std::string, std::string> r;
            std::vector<std::pair<int, int>> waypoints;
            for (const Entry& e : records[i]) {
                r.emplace(e.key, e.value);
                const std::vector<int> w = Numbers(e.value);
                if (e.key == "WAYPOINT" && w.size() == 2) waypoints.push_back({w[0], w[1]});
            }
            const Definition* d = Find(r["TYPE"], r["NAME"]);
            EXPECT_NE(d, nullptr) << level << ": " << r["TYPE"] << "/" << r["NAME"];
            if (!d) continue;
            m.types.insert(d->type);
            const int x = std::atoi(r["X"].c_str()), y = std::atoi(r["Y"].c_str());
            if (d->type == "BONUS") m.bonuses.emplace(d->name, y);
            const std::vector<int> box = Numbers(d->Find("BOUNDING_BOX"));
            EXPECT_EQ(box.size(), 4u) << d->name;
            if (box.size() != 4) continue;
            if (d->type == "BACKGROUND SCENERY 1" && box[2] - box[0] + 1 >= 560) walls.emplace(y, d->name);
            if (d->type == "STRUCTURE") {
                const bool solid = d->Find("*INPENETRABLE") == "YES";
                m.places.push_back({x + box[0], x + box[2], y - box[1], y - box[1], solid, d->name + " at " + r["X"] + "," + r["Y"]});
                m.lift.push_back(false);
            } else if (d->type == "MOVING STRUCTURE") {
                EXPECT_FALSE(waypoints.empty()) << level << ": a lift without waypoints";
                if (waypoints.empty()) continue;
                int low = 1 << 30, high = -(1 << 30);
                for (auto [wx, wy] : waypoints) {
                    EXPECT_EQ(wx, waypoints.front().first) << level << ": lifts here go straight up and down";
                    low = std::min(low, wy), high = std::max(high, wy);
                }
                const int wx = waypoints.front().first;
                m.places.push_back({wx + box[0], wx + box[2], low - box[1], high - box[1], false, "lift at " + r["X"] + "," + r["Y"]});
                m.lift.push_back(true);
            } else if (d->type == "STAIRS") {
                // Climbing up, a player leaves the stairs when its body
                // clears their top circle and hops from there.
                int reach = 0;
                for (const Entry& e : d->entries)
                    if (e.key == "CIRCLE") {
                        const std::vector<int> c = Numbers(e.value);
                        if (c.size() == 3) reach = std::max(reach, -c[1] + c[2]);
                    }
                stairs.push_back({x, y, y + reach - 1});
            }
        }
        for (const auto& [y, name] : walls)
            if (m.zones.empty() || m.zones.back() != name) m.zones.push_back(name);
        // Stairs stand on a platform; their tops are places to jump from.
        m.platforms = m.places.size();
        for (const Stair& st : stairs) {
            int base = -1;
            for (size_t i = 0; i < m.platforms; ++i)
                if (m.places[i].low == st.base && m.places[i].left <= st.x && st.x <= m.places[i].right && m.places[i].low == m.places[i].high) base = static_cast<int>(i);
            EXPECT_GE(base, 0) << level << ": stairs at " << st.x << "," << st.base << " stand on nothing";
            m.stairBase.push_back(base);
            m.places.push_back({st.x, st.x, st.top, st.top, false, "stairs top at " + std::to_string(st.x) + "," + std::to_string(st.top)});
        }
        return m;
    }
};

// Every platform is reached from the floor by walking, jumping, riding
// lifts and climbing stairs, up to a top row from which a jump leaves the
// shaft. On the easy level no step up is higher than 45 pixels, and its
// first zone, the flooded pumps up to 5000, is climbed by jumps alone.
TEST_F(ShippedLevelTest, ShippedLevelsCanBeClimbedFromTheFloorToTheTop) {
    const struct {
        const char* level;
        int highestStep;
        int byJumpsAloneTo;  // 0: no such zone
    } levels[] = {{"demo.kql", 64, 0}, {"easy.kql", 45, 5000}, {"tower.kql", 64, 0}};
    for (const auto& [level, highestStep, byJumpsAloneTo] : levels) {
        const LevelMap m = Read(level);
        if (std::string(level) == "demo.kql")
            for (const char* type : kPlacedTypes) { EXPECT_TRUE(m.types.count(type)) << "demo.kql has no " << type; }
        std::vector<bool> reached;
        const int top = Climb(m, highestStep, true, reached);
        for (size_t i = 0; i < m.platforms; ++i) { EXPECT_TRUE(reached[i]) << level << ": " << m.places[i].what << " is out of reach"; }
        // Standing there, a jump takes the player's feet 63 pixels up and its
        // position, 20 above them, past the top of the level at 20000.
        EXPECT_GE(top, 19920) << level << ": the top row is out of reach";
        if (!byJumpsAloneTo) continue;
        Climb(m, highestStep, false, reached);
        int zoneTop = 0;
        for (size_t i = 0; i < m.platforms; ++i)
            if (m.places[i].high < byJumpsAloneTo) {
                EXPECT_TRUE(reached[i] || m.lift[i]) << level << ": " << m.places[i].what << " needs stairs or a lift";
                if (reached[i]) zoneTop = std::max(zoneTop, m.places[i].high);
            }
        EXPECT_GE(zoneTop, byJumpsAloneTo - highestStep) << level << ": jumps alone stop at " << zoneTop;
    }
}

// Each level opens in a zone of its own and climbs through its own order
// of zones; the tower is a tower of stone and then iron.
TEST_F(ShippedLevelTest, EachLevelHasItsOwnFirstZoneAndOrderOfZones) {
    const char* const levels[] = {"demo.kql", "easy.kql", "tower.kql"};
    std::vector<std::vector<std::string>> zones;
    for (const char* level : levels) {
        zones.push_back(Read(level).zones);
        EXPECT_GE(zones.back().size(), 4u) << level;
    }
    for (size_t a = 0; a < zones.size(); ++a)
        for (size_t b = a + 1; b < zones.size(); ++b) {
            if (zones[a].empty() || zones[b].empty()) continue;
            EXPECT_NE(zones[a].front(), zones[b].front()) << levels[a] << " and " << levels[b] << " open alike";
            EXPECT_NE(zones[a], zones[b]) << levels[a] << " and " << levels[b];
        }
    const std::vector<std::string>& tower = zones[2];
    const auto stone = std::find(tower.begin(), tower.end(), "TOWER WALL");
    EXPECT_NE(stone, tower.end());
    EXPECT_NE(std::find(stone, tower.end(), "IRON TOWER"), tower.end());
}

// Every level offers every weapon. The easy one is climbed more than it
// is flown: no fuel in its first 1500 pixels, and all of its fuel
// (5 seconds a pick-up at 80 pixels a second) flies at most half the shaft.
TEST_F(ShippedLevelTest, PickUpsOfferEveryWeaponAndTheEasyLevelIsClimbedNotFlown) {
    for (const char* level : {"demo.kql", "easy.kql", "tower.kql"}) {
        const LevelMap m = Read(level);
        for (const char* weapon : {"SPREAD", "ROCKET", "MINE", "THUMPER"}) { EXPECT_GE(m.bonuses.count(weapon), 1u) << level << " has no " << weapon; }
    }
    const LevelMap easy = Read("easy.kql");
    int fuel = 0;
    for (auto [it, end] = easy.bonuses.equal_range("JETPACK"); it != end; ++it, ++fuel) { EXPECT_GE(it->second, 1500) << "fuel at " << it->second; }
    EXPECT_GE(fuel, 1);
    EXPECT_LE(fuel * 5 * 80, 20000 / 2);
    EXPECT_GE(easy.bonuses.count("HEALTH"), 30u);
}

// The play field is a layer of its own over the background, and the light
// map leaves its transparent pixels transparent: a picture made of light
// pixels alone would only show where it crosses another object. Every
// picture drawn through "LIGHT" needs ordinary pixels to be seen.
TEST_F(ContentTest, PicturesDrawnThroughTheLightMapShowOverAnEmptyPlayField) {
    constexpr int kFirstLight = 224, kLastLight = 239, kTransparent = 254;
    std::set<std::string> lit;
    for (const Definition& d : defs) {
        std::string image;
        for (const Entry& e : d.entries) {
            if (e.key == "IMAGE") image = e.value;
            else if (e.key == "SEQUENCE" || e.key == "LABEL") image.clear();
            else if (e.key == "COLORMAP" && e.value == "LIGHT" && !image.empty()) lit.insert(image);
        }
    }
    ASSERT_FALSE(lit.empty());
    for (const std::string& name : lit) {
        Bitmap bitmap;
        ASSERT_TRUE(ReadBitmap(DataFolder() / "Bmp" / (name + ".BMP"), bitmap)) << name;
        const bool ordinary = std::any_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](uint8_t p) {
            return p != kTransparent && (p < kFirstLight || p > kLastLight);
        });
        EXPECT_TRUE(ordinary) << name;
    }
}

namespace {

// The second number of the first entry with that key after LABEL=label
// (or anywhere, for an empty label): how far below the object's position
// a spot or a horizontal line lies.
int OffsetBelow(const Definition& d, const std::string& label, const std::string& key) {
    bool inLabel = label.empty();
    for (const Entry& e : d.entries) {
        if (e.key == "LABEL") inLabel = e.value == label;
        else if (inLabel && e.key == key) return std::atoi(e.value.substr(e.value.find(',') + 1).c_str());
    }
    return -1000;
}

}  // namespace

// A mine or thumper laid by a standing player starts with its own foot line
// no lower than the player's feet, so it comes to rest on the platform the
// player stands on instead of dropping through it.
TEST_F(ContentTest, LaidMinesAndThumpersStartAboveTheLayersFeet) {
    const Definition* mine = Find("MINE", "MINE");
    const Definition* thumper = Find("THUMPER", "THUMPER");
    ASSERT_TRUE(mine && thumper);
    int players = 0;
    for (const Definition& d : defs) {
        if (d.type != "PLAYER") continue;
        ++players;
        const int feet = OffsetBelow(d, "FOOT", "LINE");
        const int spot = OffsetBelow(d, "FIRE DOWN", "SPOT");
        for (const Definition* laid : {mine, thumper})
            EXPECT_LE(spot + OffsetBelow(*laid, "", "LINE"), feet) << d.name << " laying " << laid->type;
    }
    EXPECT_EQ(players, 8);
}


// A bubble holds its rider one ride height below its position. The bubble's
// picture and the body that weapons hit hang at the same place, so a rider
// is drawn inside the bubble and a shot at the bubble is a shot at what one
// sees.
TEST_F(ContentTest, BubblesAreDrawnAndHitAroundTheirRider) {
    constexpr int kRideHeight = 22;
    int bubbles = 0;
    for (const Definition& bubble : defs) {
        if (bubble.type != "BUBBLE") continue;
        ++bubbles;
        const std::vector<int> body = Numbers(bubble.Find("CIRCLE"));
        ASSERT_EQ(body.size(), 3u) << bubble.name;
        EXPECT_EQ(body[0], 0) << bubble.name;
        EXPECT_EQ(body[1], kRideHeight) << bubble.name;
        // Every picture is centred on the body: its origin lies a ride
        // height above the picture's middle.
        int pictures = 0, centred = 0;
        for (const Entry& e : bubble.entries) {
            pictures += e.key == "IMAGE";
            if (e.key != "ORIGIN") continue;
            EXPECT_EQ(e.value.substr(0, 1), "C") << bubble.name;
            EXPECT_EQ(Numbers(e.value), (std::vector<int>{0, -kRideHeight})) << bubble.name;
            ++centred;
        }
        EXPECT_GT(pictures, 0) << bubble.name;
        EXPECT_EQ(centred, pictures) << bubble.name;
        // Every player's standing body, carried, lies inside.
        for (const Definition& player : defs) {
            if (player.type != "PLAYER") continue;
            bool standing = false;
            for (const Entry& e : player.entries) {
                if (e.key == "LABEL") standing = e.value == "STANDING";
                if (!standing || e.key != "CIRCLE") continue;
                const std::vector<int> c = Numbers(e.value);
                ASSERT_EQ(c.size(), 3u);
                const int dy = kRideHeight + c[1] - body[1];
                const double reach = std::sqrt(double(c[0]) * c[0] + double(dy) * dy) + c[2];
                EXPECT_LE(reach, body[2]) << player.name << " in " << bubble.name;
            }
        }
    }
    EXPECT_EQ(bubbles, 2);
}

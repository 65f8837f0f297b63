#include "levels/random_level.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/random.h"
#include "defs/candidates.h"
#include "levels/level_file.h"
#include "levels/occupied.h"
#include "services/editor_hooks.h"
#include "tests/world/world_fixture.h"

namespace {

// A slab 100 wide, a lamp 20 wide to stand on platforms, a weight 20 wide
// to hang under them, stones and clouds to go anywhere.
constexpr const char* kDefinitions =
    "TYPE=STRUCTURE;NAME=SLAB;PLACEMENT=PLATFORM;BOUNDING_BOX=-50,0,49,10;LINE=-50,0,49,0;"
    "TYPE=GAME SCENERY 3;NAME=LAMP;PLACEMENT=ON PLATFORM;BOUNDING_BOX=-10,-30,9,0;"
    "TYPE=GAME SCENERY 2;NAME=WEIGHT;PLACEMENT=UNDER PLATFORM;BOUNDING_BOX=-10,0,9,25;"
    "TYPE=GAME SCENERY 1;NAME=STONE;PLACEMENT=ANY;BOUNDING_BOX=-5,-5,4,4;"
    "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;PLACEMENT=ANY;BOUNDING_BOX=-40,-20,39,19;LINKTO=50;TYPE=GAME SCENERY "
    "1;NAME=STONE;SPOT=0,30;";

class RandomLevelTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ResetRandomLevelProperties();
        ResetOccupied();
        Define(kDefinitions);
    }
    void TearDown() override {
        ResetOccupied();
        ResetRandomLevelProperties();
        WorldTest::TearDown();
    }
    // Every class value at 0 but the ones a test sets.
    static void OnlyClasses(int32_t platform, int32_t on, int32_t under, int32_t any) {
        gRandomLevelProperties = {platform, on, under, 0, any};
    }
    static cProperties* Slab() { return FindProperties("STRUCTURE", "SLAB"); }
    static std::vector<const cOccupied*> Placed(cList* layer, const char* name) {
        std::vector<const cOccupied*> found;
        for (cList* node = layer; node; node = node->Next()) {
            const auto* o = static_cast<const cOccupied*>(node);
            if (o->definition->name == name) found.push_back(o);
        }
        return found;
    }
    std::vector<std::string> Informations() const {
        std::vector<std::string> texts;
        for (const auto& e : machine.messages.entries)
            if (e.kind == platform::MessageLog::Entry::Kind::Information) texts.push_back(e.text);
        return texts;
    }
    std::string GenerateAndSave(uint32_t seed, const char* name) {
        kq::srand(seed);
        GenerateRandomLevel();
        const std::string path = (TempDir() / name).string();
        EXPECT_TRUE(Succeeded(SaveLevelFile(path.c_str(), 0)));
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(RandomLevelTest, DrawCountTakesOneDrawAndFollowsTheClassValue) {
    // The count the value gives for one draw r of the generator.
    auto expected = [](int32_t v, int r) {
        if (v < 100) return r % 100 < v ? 1 : 0;
        return (r % (v / 2) + 3 * v / 4 + 50) / 100;
    };
    struct Case {
        int32_t v;
        std::vector<int> possible;
    } cases[] = {{100, {1}}, {140, {1, 2}}, {300, {2, 3, 4}}, {99, {0, 1}}, {1, {0, 1}}, {0, {0}}, {-20, {0}}};
    for (const Case& c : cases) {
        std::map<int, int> seen;
        kq::srand(77);
        for (int i = 0; i < 5000; ++i) {
            const kq::cRandomState before = kq::gRandom;
            const int r = kq::rand();
            kq::gRandom = before;
            const int n = DrawCount(c.v);
            ASSERT_EQ(n, expected(c.v, r)) << c.v;
            ++seen[n];
        }
        std::vector<int> values;
        for (const auto& [n, times] : seen) values.push_back(n);
        EXPECT_EQ(values, c.possible) << c.v;
    }
}

TEST_F(RandomLevelTest, ReachIsOneHundredThirtyAcrossAndSixtyFiveOneRowUpOrDown) {
    // A slab at x 200 covers 150 to 249. Another one g pixels to the right
    // of it, edge to edge, stands at 299 + g; g to the left at 101 - g.
    ASSERT_TRUE(TryPlace(200, 1000, Slab()));
    auto right = [](int g) { return 299 + g; };
    auto left = [](int g) { return 101 - g; };
    struct Case {
        int x, y;
        bool reachable;
    } cases[] = {
        {right(130), 1000, true},  // the same row
        {right(131), 1000, false},
        {left(130), 1000, true},
        {left(131), 1000, false},
        {right(65), 1060, true},  // a row up
        {right(66), 1060, false},
        {left(65), 940, true},  // a row down
        {left(66), 940, false},
        {200, 1061, false},        // more than a row up
        {right(100), 1001, false},  // almost the same height: only the row rule counts
    };
    for (const Case& c : cases) EXPECT_EQ(IsReachable(c.x, c.y, *Slab()), c.reachable) << c.x << "," << c.y;
    // The first platform of an empty layer is always reachable.
    ResetOccupied();
    EXPECT_TRUE(IsReachable(500, 19000, *Slab()));
}

TEST_F(RandomLevelTest, TouchingRectanglesDoNotOverlapAndFreeObjectsAreRecordedToo) {
    ASSERT_TRUE(TryPlace(200, 1000, Slab()));  // 150..249, 1000..990
    EXPECT_FALSE(TryPlace(250, 1005, Slab()));
    EXPECT_TRUE(TryPlace(300, 1000, Slab()));  // 250..349: edge to edge
    EXPECT_TRUE(TryPlace(200, 1010, Slab()));  // on top: 1010..1000
    EXPECT_EQ(Count(gLists.structure), 3);
    // A stone may lie anywhere, over a slab too, and then keeps others away.
    Define("TYPE=GAME SCENERY 1;NAME=LOOSE;PLACEMENT=ANY;NO_OVERLAP=NO;BOUNDING_BOX=-5,-5,4,4;");
    cProperties* loose = FindProperties("GAME SCENERY 1", "LOOSE");
    cProperties* stone = FindProperties("GAME SCENERY 1", "STONE");
    EXPECT_TRUE(TryPlace(200, 995, loose));
    EXPECT_TRUE(TryPlace(400, 2000, loose));
    EXPECT_TRUE(TryPlace(400, 2000, loose));
    EXPECT_FALSE(TryPlace(402, 2001, stone));
    EXPECT_EQ(Count(gOccupied.playField), 6);
}

TEST_F(RandomLevelTest, ObjectsGoOnAndUnderPlatformsNarrowerThanTheyAndAboveTheStartScreen) {
    Define(
        "TYPE=STRUCTURE;NAME=LEDGE;PLACEMENT=PLATFORM;BOUNDING_BOX=-10,0,9,10;"
        "TYPE=STRUCTURE;NAME=LEDGE21;PLACEMENT=PLATFORM;BOUNDING_BOX=-10,0,10,10;");
    ASSERT_TRUE(TryPlace(200, 1000, Slab()));                                 // 150..249, bottom 990
    ASSERT_TRUE(TryPlace(300, 489, Slab()));                                  // bottom 479: start screen
    ASSERT_TRUE(TryPlace(400, 500, Slab()));                                  // bottom 490
    ASSERT_TRUE(TryPlace(100, 3000, FindProperties("STRUCTURE", "LEDGE")));    // 20 wide, as wide as a lamp
    ASSERT_TRUE(TryPlace(100, 4000, FindProperties("STRUCTURE", "LEDGE21")));  // 21 wide
    OnlyClasses(0, 100, 100, 0);  // one try set per platform
    PlaceOnPlatforms();
    PlaceUnderPlatforms();

    std::vector<std::pair<int, int>> lamps, weights;  // bottom and top, by platform
    for (const cOccupied* o : Placed(gOccupied.playField, "LAMP")) lamps.emplace_back(o->bottom, o->top);
    for (const cOccupied* o : Placed(gOccupied.playField, "WEIGHT")) weights.emplace_back(o->top, o->bottom);
    std::sort(lamps.begin(), lamps.end());
    std::sort(weights.begin(), weights.end());
    // On: the lamp's bottom on the platform's top; under: the weight's top
    // against the platform's bottom. Not on the one in the start screen nor
    // on the ledge as wide as the lamp.
    EXPECT_EQ(lamps, (std::vector<std::pair<int, int>>{{500, 530}, {1000, 1030}, {4000, 4030}}));
    EXPECT_EQ(weights, (std::vector<std::pair<int, int>>{{490, 465}, {990, 965}, {3990, 3965}}));
    for (const cOccupied* o : Placed(gOccupied.playField, "LAMP")) {
        if (o->bottom != 1000) continue;
        EXPECT_GE(o->left, 150);
        EXPECT_LE(o->right, 249);
    }
}

TEST_F(RandomLevelTest, OneHundredFiftyAnywherePlacesAtMostFourHundredNinetyNine) {
    // Only a speck is of class ANY, and it always fits.
    ResetDefinitions();
    InstallTypeTable();
    Define("TYPE=GAME SCENERY 2;NAME=SPECK;PLACEMENT=ANY;NO_OVERLAP=NO;");
    OnlyClasses(0, 0, 0, 150);
    PlaceAnywhere();
    EXPECT_EQ(Count(gOccupied.playField), 499);
    for (cList* node = gOccupied.playField; node; node = node->Next()) {
        const auto* o = static_cast<const cOccupied*>(node);
        EXPECT_GE(o->bottom, 480);
        EXPECT_LE(o->top, 19999);
        EXPECT_GE(o->left, 25);
        EXPECT_LE(o->right, 534);
    }
    // Clouds keep to the background's own height.
    ResetOccupied();
    Define(kDefinitions);
    OnlyClasses(0, 0, 0, 300);
    PlaceAnywhere();
    const std::vector<const cOccupied*> clouds = Placed(gOccupied.background, "CLOUD");
    ASSERT_FALSE(clouds.empty());
    for (const cOccupied* c : clouds) EXPECT_LE(c->top, gSurfaces.background->WorldHeight() - 1);
    EXPECT_TRUE(Placed(gOccupied.playField, "CLOUD").empty());
}

TEST_F(RandomLevelTest, WeightsBeyondTheLargestDrawAndWeightsOfNothingAreNeverPicked) {
    ResetDefinitions();
    InstallTypeTable();
    std::string text = "TYPE=STRUCTURE;NAME=NOTHING;PLACEMENT=PLATFORM;OCCURENCE=0;";
    for (int i = 1; i <= 40; ++i) {
        text += "TYPE=STRUCTURE;NAME=P";
        text += std::to_string(i);
        text += ";PLACEMENT=PLATFORM;";
    }
    Define(text);
    cCandidateList list;
    list.BuildForPlacement(kPlacePlatform);
    EXPECT_EQ(list.count, 41);
    EXPECT_EQ(list.total, 40000);
    std::map<std::string, int> picked;
    kq::srand(5);
    for (int i = 0; i < 200000; ++i) ++picked[list.PickWeighted()->name];
    // rand() stays below 32768: the 33rd answers 32001 to 32767, the 34th
    // would start at 33001.
    EXPECT_EQ(picked.count("NOTHING"), 0u);
    EXPECT_GT(picked["P1"], 0);
    EXPECT_GT(picked["P33"], 0);
    EXPECT_LT(picked["P33"], picked["P32"]);
    for (int i = 34; i <= 40; ++i) {
        std::string name = "P";
        name += std::to_string(i);
        EXPECT_EQ(picked.count(name), 0u) << i;
    }
    list.Free();

    // A class that weighs nothing at all picks none and places none.
    ResetDefinitions();
    InstallTypeTable();
    Define("TYPE=STRUCTURE;NAME=A;PLACEMENT=PLATFORM;OCCURENCE=0;TYPE=STRUCTURE;NAME=B;PLACEMENT=PLATFORM;OCCURENCE=0;");
    list.BuildForPlacement(kPlacePlatform);
    EXPECT_EQ(list.PickWeighted(), nullptr);
    list.Free();
    PlacePlatforms();
    EXPECT_EQ(Count(gLists.structure), 0);
    EXPECT_EQ(Informations(), std::vector<std::string>{kNoPlatformsWarning});
}

TEST_F(RandomLevelTest, TheTwoWarnings) {
    struct Case {
        int32_t platform;
        bool withPlatforms;
        std::vector<std::string> shown;
    } cases[] = {
        {100, true, {}},
        {140, true, {}},
        {99, true, {kImpossibleJumpsWarning}},  // about one row in a hundred gets none
        {0, true, {kNoPlatformsWarning}},
        {-5, true, {kNoPlatformsWarning}},
        {140, false, {kNoPlatformsWarning}},
    };
    for (const Case& c : cases) {
        ResetDefinitions();
        InstallTypeTable();
        Define(c.withPlatforms ? kDefinitions : "TYPE=GAME SCENERY 1;NAME=STONE;PLACEMENT=ANY;");
        machine.messages.entries.clear();
        OnlyClasses(c.platform, 0, 0, 0);
        kq::srand(3);
        PlacePlatforms();
        EXPECT_EQ(Informations(), c.shown) << c.platform;
        ResetOccupied();
        DeleteAllObjects();
    }
}

TEST_F(RandomLevelTest, EveryRowGetsItsPlatformTriesAndTheFirstGoesWhereTheDrawsSay) {
    OnlyClasses(100, 0, 0, 0);
    kq::srand(11);
    const kq::cRandomState start = kq::gRandom;
    kq::rand();  // the count of the first row
    kq::rand();  // the pick: there is one platform definition
    const int x = kq::rand() % (-50 - 49 + 510) + 50 + 25;
    kq::gRandom = start;
    PlacePlatforms();
    const std::vector<const cOccupied*> slabs = Placed(gOccupied.playField, "SLAB");
    ASSERT_FALSE(slabs.empty());
    EXPECT_EQ(slabs.back()->left, x - 50);  // the oldest rectangle is the last
    EXPECT_EQ(slabs.back()->top, 60);
    // Rows 60 to 19980, one slab each.
    std::map<int, int> rows;
    for (const cOccupied* s : slabs) {
        EXPECT_EQ(s->top % 60, 0);
        ++rows[s->top];
    }
    EXPECT_EQ(rows.size(), 333u);
    for (const auto& [top, n] : rows) EXPECT_EQ(n, 1) << top;
}

TEST_F(RandomLevelTest, ABoxTooWideForTheFieldIsNeverPlaced) {
    ResetDefinitions();
    InstallTypeTable();
    Define(
        "TYPE=STRUCTURE;NAME=WIDE;PLACEMENT=PLATFORM;BOUNDING_BOX=-255,0,255,10;"  // 510 wide
        "TYPE=GAME SCENERY 1;NAME=WIDE;PLACEMENT=ANY;BOUNDING_BOX=-300,-5,300,5;"
        "TYPE=GAME SCENERY 2;NAME=TALL;PLACEMENT=ANY;BOUNDING_BOX=-5,-10000,5,10000;");
    OnlyClasses(300, 0, 0, 300);
    kq::srand(1);
    PlacePlatforms();
    PlaceAnywhere();
    EXPECT_EQ(Count(gOccupied.playField), 0);
    EXPECT_TRUE(Informations().empty());
    // One pixel narrower fits, at x 280 exactly.
    ResetDefinitions();
    InstallTypeTable();
    Define("TYPE=STRUCTURE;NAME=WIDE;PLACEMENT=PLATFORM;BOUNDING_BOX=-255,0,254,10;");
    OnlyClasses(100, 0, 0, 0);
    PlacePlatforms();
    ASSERT_NE(gOccupied.playField, nullptr);
    EXPECT_EQ(static_cast<const cOccupied*>(gOccupied.playField)->left, 25);
}

TEST_F(RandomLevelTest, AGeneratedLevelSavesLoadsAndSavesTheSameAndASeedMakesItAgain) {
    int rebuilt = 0;
    static int* counter = nullptr;
    counter = &rebuilt;
    gEditorHooks.rebuildHandles = [] { ++*counter; };
    const std::string first = GenerateAndSave(2024, "a.kql");
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(gOccupied.playField, nullptr);
    EXPECT_EQ(gOccupied.background, nullptr);
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 400);
    for (const char* name : {"NAME=SLAB;", "NAME=LAMP;", "NAME=WEIGHT;", "NAME=STONE;", "NAME=CLOUD;"})
        EXPECT_NE(first.find(name), std::string::npos) << name;

    DeleteAllObjects();
    const std::string path = (TempDir() / "a.kql").string();
    ASSERT_TRUE(Succeeded(LoadLevelFile(path.c_str(), 0)));
    const std::string again = (TempDir() / "b.kql").string();
    ASSERT_TRUE(Succeeded(SaveLevelFile(again.c_str(), 0)));
    std::ifstream in(again, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), first);

    DeleteAllObjects();
    EXPECT_EQ(GenerateAndSave(2024, "c.kql"), first);
    DeleteAllObjects();
    EXPECT_NE(GenerateAndSave(2025, "d.kql"), first);
    counter = nullptr;
}

// A seed and the class values make one level, whatever the generator does
// to find its places faster: the saved levels of a full field, with a tall
// and a wide box beside the fixture's, are the ones it always made (their
// texts' FNV-1a hashes), and so is the generator's state after them.
TEST_F(RandomLevelTest, ASeedAndTheClassValuesMakeTheirKnownLevel) {
    Define(
        "TYPE=BACKGROUND SCENERY 2;NAME=TOWER;PLACEMENT=ANY;BOUNDING_BOX=-20,-150,19,149;"
        "TYPE=GAME SCENERY 1;NAME=BEAM;PLACEMENT=ANY;BOUNDING_BOX=-100,-4,99,3;");
    const struct {
        uint32_t seed;
        cRandomLevelProperties properties;
        uint64_t hash;
        uint32_t state;
    } cases[] = {
        {1, {140, 50, 20, 0, 150}, 0x9c08cdddcb78e31a, 391275800},
        {2, {140, 50, 20, 0, 300}, 0x6809c82bd9afafbe, 2020638632},
        {3, {140, 50, 20, 0, 300}, 0x7270d9e46661affd, 1785688721},
        {4, {300, 300, 300, 0, 300}, 0x4ea1f13000d82d81, 143703000},
        {5, {60, 100, 100, 0, 1000}, 0xdd8e5e6cb89ffc89, 3904064048},
        {6, {140, 50, 20, 0, 50}, 0x97d6b580cb8d7948, 2234463965},
        {7, {0, 0, 0, 0, 300}, 0x534fc42a978c1588, 2616333410},
        {8, {250, 0, 150, 0, 200}, 0x96cce05eaeefba75, 2173233048},
    };
    for (const auto& c : cases) {
        gRandomLevelProperties = c.properties;
        const std::string level = GenerateAndSave(c.seed, "known.kql");
        uint64_t hash = 14695981039346656037u;
        for (unsigned char ch : level) hash = (hash ^ ch) * 1099511628211u;
        EXPECT_EQ(hash, c.hash) << "seed " << c.seed << std::hex << ": 0x" << hash;
        EXPECT_EQ(kq::gRandom.seed, c.state) << "seed " << c.seed;
        DeleteAllObjects();
    }
}

}  // namespace

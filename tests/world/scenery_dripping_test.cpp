#include "world/dripping.h"

#include <algorithm>
#include <vector>

#include "tests/world/world_fixture.h"
#include "world/effect.h"
#include "world/falling_scenery.h"
#include "world/game_assets.h"
#include "world/scenery.h"
#include "world/update_world.h"

namespace {

// A tap that drips from its spot (3, 8) after a two-frame animation, and
// the water drop it lets fall.
class DrippingTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"D1", "D2", "DROP", "W", "ROCK"}) AddBitmap(name, 6, 6);
        Define(
            "TYPE=DRIPPING;NAME=TAP;SPOT=3,8;LABEL=MOVING;IMAGE=D1;DELAY=0.1;IMAGE=D2;DELAY=0.1;"
            "TYPE=FALLING SCENERY;NAME=WATER DROP;LABEL=MOVING;IMAGE=DROP;LABEL=SPLASH;IMAGE=W;DELAY=0.1;"
            "TYPE=FALLING SCENERY;NAME=PEBBLE;LINE=-3,3,3,3;LABEL=MOVING;IMAGE=ROCK;"
            "TYPE=STRUCTURE;NAME=LEDGE;LINE=-100,0,100,0;");
        gAssets.waterDrop = FindProperties("FALLING SCENERY", "WATER DROP");
        tap = FindProperties("DRIPPING", "TAP");
    }
    void TearDown() override {
        gAssets.waterDrop = nullptr;
        WorldTest::TearDown();
    }
    // One frame of the two scenery lists that dripping and falling use.
    void Frame() {
        Ticks(1);
        UpdateList(gLists.scenery1);
        UpdateList(gLists.scenery2);
    }
    int Drops() const {
        int n = 0;
        for (cList* node = gLists.scenery2; node; node = node->Next())
            if (static_cast<cGameObject*>(node)->type == gAssets.waterDrop) ++n;
        return n;
    }

    cProperties* tap = nullptr;
};

TEST_F(DrippingTest, TheFirstDropFallsFromTheSpotWhenTheAnimationIsOver) {
    cGameObject* dripping = CreateDripping(100, 300, tap);
    EXPECT_EQ(First<cGameObject>(gLists.scenery1), dripping);
    // All frames looped as scenery, then "MOVING" once: D1 D2 D1 D2, 6 ticks each.
    for (int tick = 1; tick < 24; ++tick) {
        Frame();
        ASSERT_EQ(gLists.scenery2, nullptr) << "tick " << tick;
    }
    Frame();
    ASSERT_EQ(Drops(), 1);
    const auto* drop = First<cFallingScenery>(gLists.scenery2);
    EXPECT_EQ(drop->x, 103);
    EXPECT_EQ(drop->y, 292);
    EXPECT_EQ(drop->image->bitmap->name, "DROP");
    EXPECT_EQ(dripping->image->bitmap->name, "D1");  // the animation starts again
}

TEST_F(DrippingTest, DropsFollowEachOtherWithinTwoSecondsAndSplash) {
    CreateDripping(100, 300, tap);
    std::vector<int> dropTicks;
    std::vector<const cList*> known;  // the drops alive after the last frame
    int splashes = 0;
    for (int tick = 1; tick <= 20 * 63; ++tick) {
        Frame();
        std::vector<const cList*> now;
        for (const cList* node = gLists.scenery2; node; node = node->Next()) {
            now.push_back(node);
            if (std::find(known.begin(), known.end(), node) == known.end()) dropTicks.push_back(tick);
        }
        known = now;
        for (cEffect* e = First<cEffect>(gLists.effect); e; e = NextOf(e)) splashes += e->floatOnWater;
        cList::DeleteAll(gLists.effect);
    }
    ASSERT_GE(dropTicks.size(), 10u);
    for (size_t i = 1; i < dropTicks.size(); ++i) {
        const int gap = dropTicks[i] - dropTicks[i - 1];
        EXPECT_GE(gap, 6);         // the last frame of the animation
        EXPECT_LE(gap, 6 + 125);   // and a pause of at most 125 ticks
    }
    // Every drop either still falls or ended with a splash on the water.
    EXPECT_EQ(splashes + Drops(), static_cast<int>(dropTicks.size()));
}

TEST_F(DrippingTest, LowDetailStopsTheDripping) {
    gSettings.lowDetailLevel = true;
    cGameObject* dripping = CreateDripping(100, 300, tap);
    for (int tick = 0; tick < 500; ++tick) Frame();
    EXPECT_EQ(gLists.scenery2, nullptr);
    EXPECT_EQ(dripping->image->bitmap->name, "D1");
}

TEST_F(DrippingTest, WithoutADropDefinitionItOnlyAnimates) {
    gAssets.waterDrop = nullptr;
    CreateDripping(100, 300, tap);
    for (int tick = 0; tick < 500; ++tick) Frame();
    EXPECT_EQ(gLists.scenery2, nullptr);
    EXPECT_EQ(Count(gLists.scenery1), 1);
}

TEST_F(DrippingTest, FallingSceneryLandsOnPlatforms) {
    CreateObject(280, 200, FindProperties("STRUCTURE", "LEDGE"), false);
    cGameObject* pebble = CreateFallingScenery(280, 260, FindProperties("FALLING SCENERY", "PEBBLE"));
    EXPECT_EQ(First<cGameObject>(gLists.scenery2), pebble);
    EXPECT_EQ(pebble->image->bitmap->name, "ROCK");
    for (int tick = 0; tick < 400; ++tick) {
        Ticks(1);
        UpdateList(gLists.structure);
        UpdateList(gLists.scenery2);
    }
    ASSERT_EQ(First<cGameObject>(gLists.scenery2), pebble);
    EXPECT_EQ(pebble->y - 3, 200);  // its foot line on the ledge
    cList::DeleteAll(gLists.effect);  // its one trail
    pebble->removed = 1;
    UpdateList(gLists.scenery2);
    EXPECT_EQ(gLists.scenery2, nullptr);
    EXPECT_EQ(gLists.effect, nullptr);  // no explosion, no splash
}

// Where the water never comes, drops landing under a dripping do not pile
// up: each soaks away once it has lain as long as the longest wait for the
// next, so the spot always shows a drop but only a few live at a time.
TEST_F(DrippingTest, DropsThatLieStillSoakAwayOnlyOnceTheNextOneLiesThere) {
    Define("TYPE=FALLING SCENERY;NAME=BEAD;LINE=-1,4,1,4;LABEL=MOVING;IMAGE=DROP;");
    gAssets.waterDrop = FindProperties("FALLING SCENERY", "BEAD");
    CreateObject(100, 200, FindProperties("STRUCTURE", "LEDGE"), false);
    auto* dripping = static_cast<cDripping*>(CreateDripping(100, 300, tap));
    EXPECT_EQ(dripping->dropSoakTicks, 12 + 126);
    int most = 0, firstResting = 0;
    for (int tick = 1; tick <= 120 * 63; ++tick) {
        Frame();
        int resting = 0;
        for (cList* node = gLists.scenery2; node; node = node->Next())
            resting += static_cast<cFallingScenery*>(node)->landed;
        if (resting > 0 && !firstResting) firstResting = tick;
        if (firstResting) {
            ASSERT_GE(resting, 1) << "the spot is bare at tick " << tick;
        }
        most = std::max(most, Drops());
    }
    EXPECT_GT(firstResting, 0);
    // At most one drop per 12 ticks of animation, falling and lying 138.
    EXPECT_LE(most, 14) << most;
    EXPECT_GE(most, 2);
}

// A placed falling scenery lies where it fell for good.
TEST_F(DrippingTest, PlacedFallingSceneryNeverSoaksAway) {
    CreateObject(100, 200, FindProperties("STRUCTURE", "LEDGE"), false);
    CreateObject(100, 220, FindProperties("FALLING SCENERY", "PEBBLE"), false);
    for (int tick = 0; tick < 60 * 63; ++tick) Frame();
    ASSERT_NE(gLists.scenery2, nullptr);
    EXPECT_EQ(static_cast<cGameObject*>(gLists.scenery2)->y, 203);
}

}  // namespace

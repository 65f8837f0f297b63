/*
 * Plays blast effects and clusters of them against a clock moved by hand, and checks their frames,
 * their places and the moment they end. An effect enters gLists.effect when constructed, and
 * UpdateList deletes it once its label has played or it has left the view. The list has to be
 * asked before an effect pointer is used again. Cluster positions are worked out from the first
 * draws of seed 1.
 */
#include "world/effect_cluster.h"

#include <string>
#include <vector>

#include "tests/world/world_fixture.h"
#include "world/effect.h"
#include "world/update_world.h"

namespace {

// A blast type: a resting frame, then "BOOM" (X, Y, 6 ticks each) and a
// floating "SPLASH" (W, 6 ticks).
class EffectTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"A", "X", "Y", "W"}) AddBitmap(name, 10, 10);
        Define(
            "TYPE=BLAST;NAME=B;IMAGE=A;"
            "LABEL=BOOM;IMAGE=X;DELAY=0.1;IMAGE=Y;DELAY=0.1;"
            "LABEL=SPLASH;IMAGE=W;DELAY=0.1;");
        blast = FindProperties("BLAST", "B");
    }
    static std::string Shown(const cEffect* e) { return e->image ? e->image->bitmap->name : "-"; }

    cProperties* blast = nullptr;
};

TEST_F(EffectTest, PlaysItsLabelOnceAndEnds) {
    auto* e = new cEffect(100, 200, blast, "BOOM", 0);
    EXPECT_EQ(First<cEffect>(gLists.effect), e);
    EXPECT_EQ(e->x, 100);
    EXPECT_EQ(e->y, 200);
    std::string seen = Shown(e);
    for (int frame = 0; frame < 10 && gLists.effect; ++frame) {
        Ticks(6);
        UpdateList(gLists.effect);
        seen += gLists.effect ? Shown(First<cEffect>(gLists.effect)) : "|";
    }
    EXPECT_EQ(seen, "XY|");  // each frame for its 6 ticks, once, then gone
    EXPECT_EQ(gLists.effect, nullptr);
}

TEST_F(EffectTest, AnEffectThatLeavesTheViewEnds) {
    new cEffect(100, 200, blast, "BOOM", 0);
    // No time passes before the update, so the effect ends because of its place and not because
    // its animation is over.
    SetScroll(cFixed(300));  // the effect is now below the water line
    UpdateList(gLists.effect);
    EXPECT_EQ(gLists.effect, nullptr);
}

TEST_F(EffectTest, ASplashStaysOnTheWaterLineAsTheWaterRises) {
    auto* e = new cEffect(100, 0, blast, "SPLASH", 1);
    SetScroll(cFixed(40));
    Ticks(1);
    UpdateList(gLists.effect);
    ASSERT_EQ(First<cEffect>(gLists.effect), e);
    // The bottom edge is what is held to the water line, so the image stands on the water instead
    // of being centred on it.
    EXPECT_EQ(e->bottom, 40);
    SetScroll(cFixed(75));
    Ticks(1);
    UpdateList(gLists.effect);
    EXPECT_EQ(e->bottom, 75);
    Ticks(6);
    UpdateList(gLists.effect);
    EXPECT_EQ(gLists.effect, nullptr);
}

TEST_F(EffectTest, AClusterScattersItsEffectsWithTwoDrawsEach) {
    // The generator's first six numbers from seed 1: 41, 18467, 6334,
    // 26500, 19169, 15724; each effect takes r1 for y, r2 for x.
    CreateEffectCluster(100, 200, blast, "EXPLOSIONS", 3, 10, 6);
    struct Where {
        int x, y;
    };
    std::vector<Where> made;
    for (cEffect* e = First<cEffect>(gLists.effect); e; e = NextOf(e)) made.push_back({e->x, e->y});
    ASSERT_EQ(made.size(), 3u);
    // Newest first.
    EXPECT_EQ(made[2].x, 100 - 10 + 2 * (18467 % 10));
    // 41 % 6 is 5, so y is 194 + 10 = 204; 18467 % 10 is 7, so x is 90 + 14 = 104. The y draw
    // comes first.
    EXPECT_EQ(made[2].y, 200 - 6 + 2 * (41 % 6));
    EXPECT_EQ(made[1].x, 100 - 10 + 2 * (26500 % 10));
    EXPECT_EQ(made[1].y, 200 - 6 + 2 * (6334 % 6));
    EXPECT_EQ(made[0].x, 100 - 10 + 2 * (15724 % 10));
    EXPECT_EQ(made[0].y, 200 - 6 + 2 * (19169 % 6));
    for (cEffect* e = First<cEffect>(gLists.effect); e; e = NextOf(e)) EXPECT_EQ(e->floatOnWater, 0);
}

TEST_F(EffectTest, AClusterMakesEffectsOfItsLabel) {
    CreateEffectCluster(280, 240, blast, "BOOM", 4, 20, 20);
    ASSERT_EQ(Count(gLists.effect), 4);
    for (cEffect* e = First<cEffect>(gLists.effect); e; e = NextOf(e)) {
        EXPECT_EQ(Shown(e), "X");
        EXPECT_GE(e->x, 260);
        // The steps of two start at 280 - 20 and the largest remainder is 19, so the last column
        // is 260 + 38 = 298 and never 300.
        EXPECT_LE(e->x, 298);
        EXPECT_EQ((e->x - 260) % 2, 0);
    }
    Ticks(12);
    UpdateList(gLists.effect);
    Ticks(6);
    UpdateList(gLists.effect);
    EXPECT_EQ(gLists.effect, nullptr);
}

}  // namespace

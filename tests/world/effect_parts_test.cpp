/*
 * Throws parts out of a point and lets them fall, splash, animate and swell, with the clock moved
 * by hand. CreateParts picks from the pool in gAssets, which holds GEAR alone, while Part builds a
 * chosen type directly. Updates go to gLists.parts and not to the effect list, so the splashes
 * that parts leave behind stay there to be counted. Several checks follow the draws of seed 1 in
 * order.
 */
#include "world/parts.h"

#include <cmath>

#include "core/random.h"
#include "tests/world/world_fixture.h"
#include "world/effect.h"
#include "world/game_assets.h"
#include "world/update_world.h"

namespace {

class PartsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"G1", "G2", "W"}) AddBitmap(name, 6, 6);
        // Each type differs from GEAR in one thing that a test needs: ONCE does not loop, STILL
        // has a single moving frame, SWELL may grow and FLAT has a growth limit of zero.
        Define(
            "TYPE=PARTS;NAME=GEAR;LABEL=MOVING;IMAGE=G1;DELAY=0.1;IMAGE=G2;DELAY=0.1;LABEL=SPLASH;IMAGE=W;DELAY=0.1;"
            "TYPE=PARTS;NAME=ONCE;*LOOP_ANIMATION=NO;LABEL=MOVING;IMAGE=G1;DELAY=0.1;IMAGE=G2;DELAY=0.1;"
            "TYPE=PARTS;NAME=STILL;LABEL=MOVING;IMAGE=G1;DELAY=0.1;"
            "TYPE=PARTS;NAME=SWELL;*MAX_SCALE=2.0;LABEL=MOVING;IMAGE=G1;DELAY=0.1;IMAGE=G2;DELAY=0.1;"
            "TYPE=PARTS;NAME=FLAT;*MAX_SCALE=0;LABEL=MOVING;IMAGE=G1;DELAY=0.1;IMAGE=G2;DELAY=0.1;");
        gAssets.parts.Append(FindProperties("PARTS", "GEAR"));
    }
    void TearDown() override {
        gAssets.parts.Free();
        WorldTest::TearDown();
    }
    cParts* Part(const char* name, int x, int y) {
        return new cParts(x, y, cFixed(), cFixed(), FindProperties("PARTS", name));
    }
    // Updates the parts every `ticks` until none is left or the frames run out.
    void RunParts(int frames, int ticks) {
        for (int i = 0; i < frames && gLists.parts; ++i) {
            Ticks(ticks);
            UpdateList(gLists.parts);
        }
    }
};

TEST_F(PartsTest, PartsFlyOutOfTheirRandomOffsets) {
    // From seed 1 the first part draws 41, 18467 (offsets), 6334 (speed),
    // 26500 (the pool pick) and 19169 (its growth).
    CreateParts(280, 300, 6);
    ASSERT_EQ(Count(gLists.parts), 6);
    const cParts* first = First<cParts>(gLists.parts);  // appended: oldest first
    EXPECT_EQ(first->x, 280 + (41 % 20) * 2 - 20);
    EXPECT_EQ(first->y, 300 + (18467 % 20) * 2 - 20);
    const double speed = std::hypot(first->speedX.ToReal(), first->speedY.ToReal());
    // 41 % 20 is 1 and 18467 % 20 is 7, so the part starts 18 to the left and 6 down, at (262,
    // 294). Its speed is 6334 % 300 = 34; the tolerance covers the rounding of the two fixed point
    // components.
    EXPECT_NEAR(speed, 6334 % 300, 1.0);
    EXPECT_LT(first->speedX, cFixed());  // outward: left and down, like its offset
    EXPECT_LT(first->speedY, cFixed());
    for (const cParts* p = first; p; p = NextOf(p)) {
        EXPECT_EQ(p->type, FindProperties("PARTS", "GEAR"));
        EXPECT_LE(std::abs(p->x - 280), 20);
        EXPECT_LE(std::abs(p->y - 300), 20);
        EXPECT_EQ(p->growthDirection, cFixed(1));
    }
}

TEST_F(PartsTest, PartsFallAndEndWithASplashBelowTheWater) {
    CreateParts(280, 300, 6);
    RunParts(2000, 2);
    EXPECT_EQ(gLists.parts, nullptr);
    int splashes = 0;
    // Falling parts may leave other effects too, so floatOnWater is used to pick out the splashes.
    for (cEffect* e = First<cEffect>(gLists.effect); e; e = NextOf(e))
        if (e->floatOnWater) {
            ++splashes;
            EXPECT_EQ(e->image->bitmap->name, "W");
        }
    EXPECT_EQ(splashes, 6);
}

TEST_F(PartsTest, LowDetailMakesNoPartsAndDrawsNothing) {
    gSettings.lowDetailLevel = true;
    const uint32_t seed = kq::gRandom.seed;
    CreateParts(280, 300, 6);
    EXPECT_EQ(gLists.parts, nullptr);
    // An unchanged seed proves that no number was drawn, so the detail level is looked at before
    // the first draw.
    EXPECT_EQ(kq::gRandom.seed, seed);
}

TEST_F(PartsTest, AnEmptyPoolMakesNoParts) {
    gAssets.parts.Free();
    CreateParts(280, 300, 6);
    EXPECT_EQ(gLists.parts, nullptr);
}

TEST_F(PartsTest, AnUnloopedPartEndsWithItsAnimationALoopedOneFlies) {
    // At height 5000 the parts stay far from the water for the whole test, so the animation alone
    // can end one. No pointer to this part is kept because it is deleted below.
    Part("ONCE", 100, 5000);
    cParts* looped = Part("GEAR", 200, 5000);
    cParts* still = Part("STILL", 300, 5000);
    Ticks(6);
    UpdateList(gLists.parts);
    EXPECT_EQ(Count(gLists.parts), 3);
    Ticks(6);
    UpdateList(gLists.parts);
    ASSERT_EQ(Count(gLists.parts), 2);
    EXPECT_EQ(First<cParts>(gLists.parts), looped);
    RunParts(20, 6);
    EXPECT_EQ(Count(gLists.parts), 2);  // a single looped frame stays too
    EXPECT_EQ(still->image->bitmap->name, "G1");
}

TEST_F(PartsTest, APartSwellsOnceAndShrinksBack) {
    kq::rand();  // the growth draw is then 18467: 2.0 x 467 / 1000
    cParts* p = Part("SWELL", 280, 5000);
    // One is 256 in raw units, so 2.0 is 512 and 512 x 467 / 1000 is cut to 239, a growth of about
    // 0.93. The rate equals the limit, so the way up takes about a second.
    EXPECT_EQ(p->maxGrowth, cFixed::FromRaw(512 * 467 / 1000));
    EXPECT_EQ(p->growthRate, p->maxGrowth);
    cFixed peak = p->scale;
    int peakTick = 0;
    for (int tick = 1; tick <= 300; ++tick) {
        Ticks(1);
        UpdateList(gLists.parts);
        if (p->scale > peak) {
            peak = p->scale;
            peakTick = tick;
        }
    }
    EXPECT_EQ(peak, cFixed(1) + p->maxGrowth);
    EXPECT_GT(peakTick, 50);  // about a second up, at this frame rate a little more
    EXPECT_LT(peakTick, 100);
    // After shrinking back the direction is zero, which keeps the part from swelling again in the
    // ticks that remain.
    EXPECT_EQ(p->scale, cFixed(1));
    EXPECT_EQ(p->growthDirection, cFixed());
}

TEST_F(PartsTest, APartWithoutMaxScaleNeverChangesSize) {
    cParts* p = Part("FLAT", 280, 5000);
    for (int tick = 1; tick <= 200; ++tick) {
        Ticks(1);
        // 200 ticks are more than three seconds, longer than the swelling and shrinking of the
        // test above.
        UpdateList(gLists.parts);
        ASSERT_EQ(p->scale, cFixed(1));
    }
}

}  // namespace

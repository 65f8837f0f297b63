#include "world/camera.h"

#include <memory>
#include <vector>

#include "core/positionable.h"
#include "display/surfaces.h"
#include "objects/screen_surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "tests/support/game_test.h"

namespace {

class CameraTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        field = std::make_unique<cGameSurface>(254);
        back = std::make_unique<cBackSurface>();
        gSurfaces.playField = field.get();
        gSurfaces.background = back.get();
        ResetScroll();
    }
    void TearDown() override {
        cList::DeleteAll(gLists.player);
        gSurfaces = cSurfaces{};
        GameTest::TearDown();
    }
    void AddPlayerAt(int heightAboveBottom) {
        auto* p = new cPositionable();
        p->SetPosition(280, field->ScrollPosition() + heightAboveBottom);
        p->InsertLast(&gLists.player);
    }
    // Lets the clock run for a number of ticks, then moves the camera once.
    void RunTicks(int ticks) {
        ResumeClock();
        AdvanceClock(16 * static_cast<int32_t>(ticks));
        UpdateCamera();
    }

    std::unique_ptr<cSurface> field, back;
};

}  // namespace

TEST_F(CameraTest, RisesFasterTheHigherTheLowestPlayerIs) {
    struct Case {
        int heightAboveBottom;
        int expectedRaw;  // after one second (63 ticks)
    } cases[] = {{100, 0}, {130, 0}, {250, 63 * 256}, {370, 126 * 256}};
    for (const Case& c : cases) {
        SetUp();
        AddPlayerAt(c.heightAboveBottom);
        RunTicks(63);
        EXPECT_EQ(gCamera.scroll.Raw(), c.expectedRaw) << c.heightAboveBottom;
        TearDown();
    }
}

TEST_F(CameraTest, KeepsTheHighestPlayerWithin370Pixels) {
    AddPlayerAt(400);
    RunTicks(1);
    // 141.75 px/s for one tick (4/256 s), plus the jump of 30.
    EXPECT_EQ(gCamera.scroll.Raw(), (36288 * 4 >> 8) + 30 * 256);
    EXPECT_EQ(field->ScrollPosition(), 32);
}

TEST_F(CameraTest, WithNoPlayersRisesSteadily) {
    RunTicks(63);
    // The empty view counts its lowest player at the top edge.
    EXPECT_EQ(gCamera.scroll, cFixed(126) * 350 / 240);
}

TEST_F(CameraTest, StopsAtTheTopAndMovesTheBackgroundAtSevenTenths) {
    SetScroll(cFixed(30000));
    EXPECT_EQ(field->ScrollPosition(), 19520);
    EXPECT_EQ(back->ScrollPosition(), 13664);
    SetScroll(cFixed(-5));
    EXPECT_EQ(field->ScrollPosition(), 0);
}

// Rising Water: nothing for five seconds of play, then 12 pixels a second,
// growing evenly to 25 at three minutes, and 25 from then on.
TEST(RisingWaterSpeed, GrowsFromTwelveAfterFiveSecondsToTwentyFiveAtThreeMinutes) {
    const struct {
        int32_t ticks;
        int32_t raw;
    } cases[] = {{0, 0},
                 {5 * 63 - 1, 0},
                 {5 * 63, 12 * 256},
                 {(5 + 175 / 2) * 63, 12 * 256 + 13 * 256 * 87 / 175},
                 {180 * 63, 25 * 256},
                 {3600 * 63, 25 * 256},
                 {INT32_MAX, 25 * 256}};
    for (const auto& c : cases) { EXPECT_EQ(RisingWaterSpeed(c.ticks).Raw(), c.raw) << c.ticks; }
}

TEST_F(CameraTest, WithRisingWaterTheViewLeavesIdlePlayersBehind) {
    for (bool rising : {false, true}) {
        SetUp();
        gSettings.risingWater = rising;
        AddPlayerAt(60);  // low in the view: the rules alone never move it
        std::vector<int> scroll;
        for (int second = 0; second < 20; ++second) {
            for (int frame = 0; frame < 63; ++frame) RunTicks(1);
            scroll.push_back(field->ScrollPosition());
        }
        if (!rising) {
            EXPECT_EQ(scroll.back(), 0);
        } else {
            EXPECT_EQ(scroll[3], 0) << "the first seconds are the players' own";
            for (int second = 6; second < 20; ++second) { EXPECT_GE(scroll[second] - scroll[second - 1], 12) << second; }
            EXPECT_LE(scroll[19] - scroll[18], 14);
        }
        TearDown();
    }
    gSettings.risingWater = false;
}

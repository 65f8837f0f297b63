#include <gtest/gtest.h>

#include "services/game_clock.h"
#include "tests/support/game_test.h"

namespace {

class GameClockTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        machine.clock.Set(50000);  // the machine has been up a while
        ReadClock();               // the first reading books the whole up-time
        base = ReadClock();
    }
    // Play time since the fixture's start.
    int32_t Played() { return ReadClock() - base; }
    void Wait(uint32_t ms) { machine.clock.Advance(ms); }

    int32_t base = 0;
};

TEST_F(GameClockTest, RunsWithTheMachineClock) {
    Wait(16);
    EXPECT_EQ(Played(), 16);
    Wait(1000);
    EXPECT_EQ(Played(), 1016);
}

TEST_F(GameClockTest, PauseFreezesAndResumeSkipsThePausedStretch) {
    Wait(100);
    PauseClock();
    Wait(10000);
    EXPECT_EQ(Played(), 100);
    ResumeClock();
    EXPECT_EQ(Played(), 100);
    Wait(20);
    EXPECT_EQ(Played(), 120);
}

TEST_F(GameClockTest, PausingTwiceAndResumingARunningClockLoseNothing) {
    Wait(30);
    PauseClock();
    Wait(500);
    PauseClock();
    EXPECT_EQ(Played(), 30);
    ResumeClock();
    Wait(40);
    ResumeClock();  // running: only books the time since the last reading
    EXPECT_EQ(Played(), 70);
}

TEST_F(GameClockTest, TogglePause) {
    TogglePause();
    EXPECT_EQ(gGameClock.paused, 1);
    Wait(300);
    TogglePause();
    EXPECT_EQ(gGameClock.paused, 0);
    Wait(5);
    EXPECT_EQ(Played(), 5);
}

TEST_F(GameClockTest, TicksSinceCountsSixteenMillisecondTicks) {
    ASSERT_EQ(base % 16, 0);  // the fixture starts on a tick boundary
    int32_t stored = ReadTicks();
    const struct {
        uint32_t wait;
        int32_t ticks;
    } steps[] = {
        {15, 0},
        {1, 1},  // the 15 ms of the step before are not lost
        {160, 10},
        {0, 0},
        {1008, 63},
    };
    for (const auto& s : steps) {
        Wait(s.wait);
        EXPECT_EQ(TicksSince(stored), s.ticks) << "after waiting " << s.wait;
        EXPECT_EQ(stored, ReadTicks());
    }
    // Paused time is not counted.
    PauseClock();
    Wait(5000);
    ResumeClock();
    EXPECT_EQ(TicksSince(stored), 0);
}

TEST_F(GameClockTest, SurvivesTheMachineClockWrapping) {
    machine.clock.Set(0xFFFFFFF0u);
    ReadClock();
    int32_t stored = ReadTicks();
    const int32_t before = ReadClock();
    Wait(0x40);  // the millisecond counter wraps to 0x30
    EXPECT_EQ(ReadClock() - before, 0x40);
    EXPECT_EQ(TicksSince(stored), 4);
}

}  // namespace

/*
 * Checks the game clock, which counts steps of a sixtieth of a second and derives milliseconds and
 * 16 ms ticks from them. Tests move it with StepClock or AdvanceClock and read it with ReadClock,
 * ReadTicks and TicksSince. The machine's own clock has no part in it, and RestartClock comes
 * first because the clock's state is global.
 */
#include <gtest/gtest.h>

#include "services/game_clock.h"
#include "tests/support/game_test.h"

namespace {

class GameClockTest : public GameTest {};

TEST_F(GameClockTest, StepsMoveTheClockASixtiethOfASecondEachWithoutDrift) {
    RestartClock();
    EXPECT_EQ(ReadClock(), 0);
    const int32_t expected[] = {16, 33, 50, 66, 83, 100};
    for (int32_t ms : expected) {
        StepClock();
        EXPECT_EQ(ReadClock(), ms) << "after " << gGameClock.steps << " steps";
    }
    // Six steps have run above, so counting from 6 completes the first sixty.
    for (int i = 6; i < 60; ++i) StepClock();
    EXPECT_EQ(ReadClock(), 1000) << "sixty steps are a second exactly";
    for (int i = 0; i < 60 * 60; ++i) StepClock();
    EXPECT_EQ(ReadClock(), 61000);
}

TEST_F(GameClockTest, TheClockReadsTheSameThroughAStepWhateverTheMachinesTimeDoes) {
    RestartClock();
    StepClock();
    const int32_t during = ReadClock();
    machine.clock.Advance(500);
    EXPECT_EQ(ReadClock(), during);
    EXPECT_EQ(ReadTicks(), during >> 4);
}

TEST_F(GameClockTest, RestartBeginsAtStepZeroPausedAndPauseIsOnlyAFlag) {
    for (int i = 0; i < 10; ++i) StepClock();
    RestartClock();
    EXPECT_EQ(gGameClock.steps, 0);
    EXPECT_EQ(ReadClock(), 0);
    EXPECT_EQ(gGameClock.paused, 1);
    TogglePause();
    EXPECT_EQ(gGameClock.paused, 0);
    // Pausing twice leaves the flag at 1, so one ResumeClock is enough to go on.
    PauseClock();
    PauseClock();
    EXPECT_EQ(gGameClock.paused, 1);
    ResumeClock();
    EXPECT_EQ(gGameClock.paused, 0);
    EXPECT_EQ(ReadClock(), 0) << "pausing and resuming move no time";
}

TEST_F(GameClockTest, TicksSinceCountsSixteenMillisecondTicks) {
    RestartClock();
    int32_t stored = ReadTicks();
    const struct {
        int32_t wait;
        int32_t ticks;
    } steps[] = {
        {15, 0},
        {1, 1},  // the 15 ms of the step before are not lost
        {160, 10},
        {0, 0},
        {1008, 63},
    };
    for (const auto& s : steps) {
        AdvanceClock(s.wait);
        // TicksSince also moves stored up to the present tick. The clock stands at 15, 16, 176,
        // 176 and 1184 ms, which is tick 0, 1, 11, 11 and 74.
        EXPECT_EQ(TicksSince(stored), s.ticks) << "after waiting " << s.wait;
        EXPECT_EQ(stored, ReadTicks());
    }
}

TEST_F(GameClockTest, TicksSurviveTheClockWrapping) {
    RestartClock();
    // The clock now stands 16 ms before the wrap. Going on to 48 ms after it makes 64 ms, or four
    // ticks.
    AdvanceClock(static_cast<int32_t>(0xFFFFFFF0u));
    int32_t stored = ReadTicks();
    const int32_t before = ReadClock();
    AdvanceClock(0x40);  // the millisecond counter wraps to 0x30
    EXPECT_EQ(ReadClock() - before, 0x40);
    EXPECT_EQ(TicksSince(stored), 4);
}

TEST_F(GameClockTest, StepMillisecondsTruncates) {
    EXPECT_EQ(StepMilliseconds(0), 0);
    EXPECT_EQ(StepMilliseconds(1), 16);
    EXPECT_EQ(StepMilliseconds(2), 33);
    EXPECT_EQ(StepMilliseconds(60), 1000);
    EXPECT_EQ(StepMilliseconds(36000), 600000);  // minute 10
}

}  // namespace

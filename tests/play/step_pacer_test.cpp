#include "play/step_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "services/game_clock.h"

namespace {

// Steps fall due by the machine's clock, however its frames come.
TEST(StepPacer, StepsFallDueBySixtiethsOfASecondWhateverTheFrames) {
    for (const std::vector<uint32_t>& frames :
         {std::vector<uint32_t>{16, 17, 17}, {10, 16, 23, 40}, {1}, {5, 50}, {33}}) {
        cStepPacer pacer;
        uint32_t now = 4000000000u;  // near the wrap of the millisecond counter
        pacer.Start(now);
        int64_t steps = 0;
        uint32_t elapsed = 0;
        for (int i = 0; i < 3000; ++i) {
            const uint32_t frame = frames[static_cast<size_t>(i) % frames.size()];
            now += frame;
            elapsed += frame;
            const int due = pacer.Due(now);
            ASSERT_LE(due, kMostStepsAtOnce);
            steps += due;
            // Every step due by now has run, none before its time.
            ASSERT_LE(StepMilliseconds(steps), static_cast<int32_t>(elapsed)) << i;
            ASSERT_GT(StepMilliseconds(steps + 1), static_cast<int32_t>(elapsed)) << i;
        }
    }
}

TEST(StepPacer, AfterAStallAFewStepsRunAndTheRestIsDropped) {
    cStepPacer pacer;
    pacer.Start(0);
    EXPECT_EQ(pacer.Due(2000), kMostStepsAtOnce);
    EXPECT_EQ(pacer.Due(2000), 0) << "the time beyond them is gone";
    EXPECT_EQ(pacer.UntilNext(2000), 17u);
    EXPECT_EQ(pacer.Due(2017), 1);
}

TEST(StepPacer, StepsGivenBackFallDueAgainAtOnce) {
    cStepPacer pacer;
    pacer.Start(0);
    EXPECT_EQ(pacer.Due(50), 3);
    pacer.GiveBack(2);
    EXPECT_EQ(pacer.UntilNext(50), 0u);
    EXPECT_EQ(pacer.Due(50), 2);
    pacer.Due(1000);  // across the start of a second
    pacer.GiveBack(4);
    EXPECT_EQ(pacer.Due(1000), 4);
}

}  // namespace

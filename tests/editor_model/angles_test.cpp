/*
 * Pins the conversion between whole degrees and the game's angles, 65536 raw steps to the turn, in
 * both directions and as a round trip.
 */
#include "editor/model/angles.h"

#include <gtest/gtest.h>

namespace {

TEST(AnglesTest, DegreesBecomeTurnsOf256WithTheGamesIntegerSteps) {
    struct Case {
        int degrees;
        int raw;  // the cFixed angle, times 256
    } cases[] = {
        {0, 0},         {90, 64 * 256},    {-90, -64 * 256}, {180, 128 * 256},
        {360, 256 * 256}, {-360, -256 * 256},
        {1, 182},       // 65536 / 360 = 182.04, truncated
        {-1, -182},     // toward zero, not down
        {45, 32 * 256},
    };
    for (const Case& c : cases) EXPECT_EQ(DegreesToAngle(c.degrees).Raw(), c.raw) << c.degrees;
}

// Half a degree is about 91.02 raw steps, so 91 gives 0 and 92 gives 1. The negative cases matter:
// adding a half and truncating toward zero would turn -92 into 0.
TEST(AnglesTest, AnglesBecomeWholeDegreesWithAHalfGoingUp) {
    struct Case {
        int raw;
        int degrees;
    } cases[] = {
        {0, 0},  {64 * 256, 90}, {-64 * 256, -90}, {256 * 256, 360},
        {91, 0},    // 0.496 degrees
        {92, 1},    // 0.504 degrees
        {-91, 0},   // -0.496
        {-92, -1},  // -0.504
    };
    for (const Case& c : cases) EXPECT_EQ(AngleToDegrees(cFixed::FromRaw(c.raw)), c.degrees) << c.raw;
}

// Truncation loses less than one raw step, far below half a degree, so rounding recovers the
// number: 1 becomes 182, then 1 again.
TEST(AnglesTest, EveryDegreeTheDialogAcceptsComesBackUnchanged) {
    for (int degrees = -360; degrees <= 360; ++degrees)
        ASSERT_EQ(AngleToDegrees(DegreesToAngle(degrees)), degrees);
}

}  // namespace

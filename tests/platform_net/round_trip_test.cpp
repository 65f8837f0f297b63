// The input delay a round trip asks for, and the smoothed round trip.

#include <gtest/gtest.h>

#include "platform/net/round_trip.h"

namespace {

using namespace platform::net;

TEST(InputDelay, FollowsTheRoundTrip) {
    struct Case {
        uint32_t roundTripMs;
        uint8_t steps;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{16, 2}, Case{17, 3}, Case{20, 3}, Case{50, 4}, Case{100, 7},
                          Case{150, 10}, Case{400, 10}, Case{0xFFFFFFFF, 10}})
        EXPECT_EQ(InputDelayForRoundTrip(c.roundTripMs), c.steps) << c.roundTripMs;
    EXPECT_EQ(InputDelayForRoundTrip(50, 20), 6);
}

TEST(RoundTrip, SmoothsSamplesAndIgnoresImpossibleOnes) {
    RoundTrip rtt;
    EXPECT_FALSE(rtt.Measured());
    rtt.Pong(1000, 1048);
    EXPECT_EQ(rtt.SmoothedMs(), 48u);
    EXPECT_EQ(rtt.VariationMs(), 24u);
    for (int i = 0; i < 100; ++i) rtt.Sample(20);
    EXPECT_EQ(rtt.SmoothedMs(), 20u);
    EXPECT_LE(rtt.VariationMs(), 1u);
    EXPECT_EQ(rtt.InputDelay(), 3);
    rtt.Sample(60);  // one late pong moves it an eighth of the way
    EXPECT_EQ(rtt.SmoothedMs(), 25u);
    rtt.Pong(5000, 4000);   // a stamp from the future
    rtt.Pong(0, 20000);     // longer than any round trip
    EXPECT_EQ(rtt.SmoothedMs(), 25u);
}

}  // namespace

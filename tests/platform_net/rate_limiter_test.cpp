// Limits: a burst, then one for each interval, for each machine apart.

#include <gtest/gtest.h>

#include "platform/net/rate_limiter.h"

namespace {

using namespace platform::net;

int Taken(TokenBucket& bucket, int tries, uint32_t nowMs) {
    int taken = 0;
    for (int i = 0; i < tries; ++i) taken += bucket.Take(nowMs);
    return taken;
}

TEST(TokenBucket, GivesABurstThenOneAnInterval) {
    TokenBucket bucket(5, 100, 1000);
    EXPECT_EQ(Taken(bucket, 10, 1000), 5);
    EXPECT_EQ(Taken(bucket, 10, 1099), 0);
    EXPECT_EQ(Taken(bucket, 10, 1100), 1);
    EXPECT_EQ(Taken(bucket, 10, 1350), 2);
    EXPECT_EQ(Taken(bucket, 10, 100000), 5);  // never more than the burst
}

TEST(TokenBucket, HoldsAcrossTheClocksWrap) {
    TokenBucket bucket(2, 10, 0xFFFFFFF0u);
    EXPECT_EQ(Taken(bucket, 5, 0xFFFFFFF0u), 2);
    EXPECT_EQ(Taken(bucket, 5, 0x00000004u), 2);  // 20 ms later
}

TEST(AddressRateLimiter, CountsEachMachineApartAndForgetsTheQuietestWhenFull) {
    AddressRateLimiter limiter(2, 2, 1000);
    const Address a = Address::Ipv4(192, 0, 2, 1, 1), a2 = Address::Ipv4(192, 0, 2, 1, 2);
    const Address b = Address::Ipv4(192, 0, 2, 2, 1), c = Address::Ipv4(192, 0, 2, 3, 1);
    EXPECT_TRUE(limiter.Allow(a, 0));
    EXPECT_TRUE(limiter.Allow(a2, 0));  // another port of the same machine
    EXPECT_FALSE(limiter.Allow(a, 0));
    EXPECT_TRUE(limiter.Allow(b, 1));
    EXPECT_TRUE(limiter.Allow(b, 1));
    EXPECT_FALSE(limiter.Allow(b, 1));
    EXPECT_TRUE(limiter.Allow(c, 2));  // takes a's slot, the quietest
    EXPECT_FALSE(limiter.Allow(b, 3));
    EXPECT_TRUE(limiter.Allow(a, 4));  // a comes back fresh
}

}  // namespace

/*
 * Pins kq::rand to known sequences for given seeds and checks that its results stay within 0 to
 * 32767.
 */
#include <gtest/gtest.h>

#include "core/random.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    // The generator keeps its state from one call to the next, so the seed a test leaves behind is
    // undone before another test runs.
    void TearDown() override { kq::ResetRandom(); }
};

TEST_F(RandomTest, KnownSequences) {
    const struct {
        uint32_t seed;
        int values[5];
    } cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {0, {38, 7719, 21238, 2437, 8855}},
        // The seed arithmetic wraps at 32 bits.
        {0xFFFFFFFFu, {35, 29739, 3374, 11141, 31308}},
    };
    for (const auto& c : cases) {
        kq::srand(c.seed);
        for (int expected : c.values) EXPECT_EQ(kq::rand(), expected) << "seed " << c.seed;
    }
}

TEST_F(RandomTest, StartsAsSeededWithOneAndStaysInRange) {
    kq::ResetRandom();
    EXPECT_EQ(kq::rand(), 41);
    for (int i = 0; i < 10000; ++i) {
        const int r = kq::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

}  // namespace

#include "core/remainder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Every draw of the program's generator (0 to 32767) by small, odd, even,
// power-of-two and large divisors, and by divisors beyond every draw. (All
// divisors to 32768 were checked so once.)
TEST(DrawRemainder, IsTheRemainderOfTheDivision) {
    std::mt19937 random(7);
    std::vector<uint32_t> divisors = {1,     2,     3,     5,     7,      64,      100,        333,        509,
                                      510,   19520, 32766, 32767, 32768,  32769,   65535,      65536,      1000003,
                                      0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    for (int i = 0; i < 300; ++i) divisors.push_back(static_cast<uint32_t>(random() % 40000 + 1));
    for (uint32_t divisor : divisors) {
        const cDrawRemainder remainder(divisor);
        for (uint32_t draw = 0; draw < 32768; ++draw)
            ASSERT_EQ(remainder.Of(draw), draw % divisor) << draw << " by " << divisor;
    }
}

}  // namespace

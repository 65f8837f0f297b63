#pragma once
// The remainder of the generator's draws (0 to 32767) by one divisor, many
// times over: two multiplications in place of each division, for a loop
// that draws again and again into the same range. The result is exactly
// draw % divisor. As no draw reaches 32768, a larger divisor leaves every
// draw as it is, just as 32768 does; up to there, an inverse of 32 bits is
// exact for numbers of 15 (the fraction part of draw / divisor keeps more
// bits than the product with the divisor can lose).

#include <algorithm>
#include <cstdint>

class cDrawRemainder {
public:
    // divisor > 0.
    explicit cDrawRemainder(uint32_t divisor)
        : divisor_(std::min(divisor, kDraws)), inverse_(0xFFFFFFFFu / divisor_ + 1) {}

    // draw < 32768.
    uint32_t Of(uint32_t draw) const {
        const uint32_t fraction = inverse_ * draw;  // of draw / divisor, wrapping
        return static_cast<uint32_t>((uint64_t{fraction} * divisor_) >> 32);
    }

private:
    static constexpr uint32_t kDraws = 32768;
    uint32_t divisor_;
    uint32_t inverse_;  // 2^32 / divisor rounded up, 0 (2^32 wrapped) for 1
};

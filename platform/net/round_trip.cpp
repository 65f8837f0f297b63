#include "platform/net/round_trip.h"

namespace platform::net {

namespace {

constexpr uint32_t kLongestMs = 10000;

}  // namespace

void RoundTrip::Pong(uint32_t stampMs, uint32_t nowMs) {
    const uint32_t ms = nowMs - stampMs;  // a stamp from the future wraps to a huge value
    Sample(ms);
}

void RoundTrip::Sample(uint32_t ms) {
    if (ms > kLongestMs) return;
    if (!measured_) {
        measured_ = true;
        smoothed8_ = ms * 8;
        variation4_ = ms * 2;  // half the sample
        return;
    }
    const int32_t error = static_cast<int32_t>(ms * 8) - static_cast<int32_t>(smoothed8_);
    smoothed8_ = static_cast<uint32_t>(static_cast<int32_t>(smoothed8_) + error / 8);
    const uint32_t deviation4 = static_cast<uint32_t>(error < 0 ? -error : error) / 2;
    variation4_ = static_cast<uint32_t>(static_cast<int32_t>(variation4_) +
                                        (static_cast<int32_t>(deviation4) - static_cast<int32_t>(variation4_)) / 4);
}

}  // namespace platform::net

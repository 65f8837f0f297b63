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
    const int64_t sample = int64_t{ms} * kUnit;
    if (!measured_) {
        measured_ = true;
        smoothed_ = sample;
        variation_ = sample / 2;
        return;
    }
    const int64_t error = sample - smoothed_;
    smoothed_ += error / 8;
    variation_ += ((error < 0 ? -error : error) - variation_) / 4;
}

}  // namespace platform::net

#pragma once
// The round trip to a peer, measured with pings and smoothed, and the input
// delay it asks for. A step lasts 1/60 s. A participant's record for step s
// is made at step s - delay and must reach every machine, through the host,
// before they run step s: about one round trip, plus a step for the jitter
// and the work of each end.

#include <cstdint>

namespace platform::net {

constexpr uint32_t kStepsPerSecond = 60;

// The input delay in steps for a round trip (and its jitter) in ms:
// ceil((roundTrip + jitter) / step) + 1, from 1 to 10.
constexpr uint8_t InputDelayForRoundTrip(uint32_t roundTripMs, uint32_t jitterMs = 0) {
    const uint64_t ms = uint64_t{roundTripMs} + jitterMs;
    const uint64_t steps = (ms * kStepsPerSecond + 999) / 1000 + 1;
    return static_cast<uint8_t>(steps < 1 ? 1 : steps > 10 ? 10 : steps);
}

// Smoothed like TCP's: the first sample as it is, then each moves the
// estimate an eighth of the way, and the variation a quarter. Samples over
// 10 s, or from a stamp in the future, are no round trips and are ignored.
class RoundTrip {
public:
    // A pong came back at nowMs with the stamp of its ping.
    void Pong(uint32_t stampMs, uint32_t nowMs);
    void Sample(uint32_t ms);

    bool Measured() const { return measured_; }
    uint32_t SmoothedMs() const { return static_cast<uint32_t>((smoothed_ + kUnit / 2) / kUnit); }
    uint32_t VariationMs() const { return static_cast<uint32_t>((variation_ + kUnit / 2) / kUnit); }
    // The delay this round trip asks for, with its variation as jitter.
    uint8_t InputDelay() const { return InputDelayForRoundTrip(SmoothedMs(), VariationMs()); }

private:
    // In 1/256 ms, so that the eighths and quarters of a step do not
    // vanish in the rounding.
    static constexpr int64_t kUnit = 256;
    bool measured_ = false;
    int64_t smoothed_ = 0;
    int64_t variation_ = 0;
};

}  // namespace platform::net

#pragma once
// Whether the machines' worlds are still the same: every 30 steps each
// machine gives the digest of its world, and every digest of a step must
// equal every other of that step. A digest that comes before this machine
// has run its step waits (a few at most: the machines of a game are within
// a round trip of each other); one of a step too old to compare is let go.

#include <array>
#include <cstddef>
#include <cstdint>

class cDigestCheck {
public:
    // This machine's digest after the step.
    void Own(int32_t step, uint64_t digest);
    // Another machine's.
    void Theirs(int32_t step, uint64_t digest);
    // The first step whose digests differed, or -1.
    int32_t Mismatch() const { return mismatch_; }

private:
    struct cEntry {
        int32_t step = -1;
        uint64_t digest = 0;
    };
    static constexpr size_t kKept = 16;
    void Differs(int32_t step);
    cEntry* OwnOf(int32_t step);

    std::array<cEntry, kKept> own_{};
    std::array<cEntry, kKept> waiting_{};  // theirs, of steps not run here yet
    int32_t newestOwn_ = -1;
    int32_t mismatch_ = -1;
};

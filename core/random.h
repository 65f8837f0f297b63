#pragma once
// The program's one random generator. Every random draw of the game is one
// call of kq::rand(), so a run is reproduced by its seed; the C library's
// generator is never used.

#include <cstdint>

namespace kq {

struct cRandomState {
    uint32_t seed = 1;
};
extern cRandomState gRandom;

inline constexpr uint32_t kRandomMultiplier = 214013u;
inline constexpr uint32_t kRandomIncrement = 2531011u;

// A draw of a generator of its own, for what must leave the program's one
// untouched: the rule of rand().
inline int NextRandom(cRandomState& state) {
    state.seed = state.seed * kRandomMultiplier + kRandomIncrement;
    return static_cast<int>((state.seed >> 16) & 32767u);
}
// 0 to 32767: seed = seed * 214013 + 2531011 (wrapping), result (seed >> 16) & 32767.
// Here, so that the loops that draw many times draw without a call.
inline int rand() { return NextRandom(gRandom); }
void srand(uint32_t seed);
void ResetRandom();

// The generator taken out for a loop that draws again and again and calls
// nothing that draws: the same numbers as rand(), with the state in a local
// (a register) instead of memory, handed back when this goes.
class cDraws {
public:
    cDraws() : seed_(gRandom.seed) {}
    ~cDraws() { gRandom.seed = seed_; }
    cDraws(const cDraws&) = delete;
    cDraws& operator=(const cDraws&) = delete;

    // The next two draws, both worked out from the state as it is, so that
    // the second does not wait for the first.
    void DrawTwo(int& first, int& second) {
        const uint32_t one = seed_ * kRandomMultiplier + kRandomIncrement;
        seed_ = seed_ * kTwiceMultiplier + kTwiceIncrement;
        first = static_cast<int>((one >> 16) & 32767u);
        second = static_cast<int>((seed_ >> 16) & 32767u);
    }

private:
    // Two steps in one: s * m * m + (i * m + i).
    static constexpr uint32_t kTwiceMultiplier = kRandomMultiplier * kRandomMultiplier;
    static constexpr uint32_t kTwiceIncrement = kRandomIncrement * kRandomMultiplier + kRandomIncrement;
    uint32_t seed_;
};

}  // namespace kq

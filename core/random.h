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

// 0 to 32767: seed = seed * 214013 + 2531011 (wrapping), result (seed >> 16) & 32767.
int rand();
// The same rule on a generator of its own, for what must leave the
// program's one untouched.
int NextRandom(cRandomState& state);
void srand(uint32_t seed);
void ResetRandom();

}  // namespace kq

/*
 * Steps a 32-bit linear congruential generator whose low 16 bits of state never reach the result.
 */
#include "core/random.h"

namespace kq {

cRandomState gRandom;

int rand() {
    gRandom.seed = gRandom.seed * 214013u + 2531011u;
    return static_cast<int>((gRandom.seed >> 16) & 32767u);
}

void srand(uint32_t seed) { gRandom.seed = seed; }

void ResetRandom() { gRandom = cRandomState{}; }

}  // namespace kq

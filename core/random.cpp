/*
 * Holds the shared generator state and sets or restores its seed.
 */
#include "core/random.h"

namespace kq {

cRandomState gRandom;

void srand(uint32_t seed) { gRandom.seed = seed; }

void ResetRandom() { gRandom = cRandomState{}; }

}  // namespace kq

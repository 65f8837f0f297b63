#include "core/random.h"

namespace kq {

cRandomState gRandom;

int NextRandom(cRandomState& state) {
    state.seed = state.seed * 214013u + 2531011u;
    return static_cast<int>((state.seed >> 16) & 32767u);
}

int rand() { return NextRandom(gRandom); }

void srand(uint32_t seed) { gRandom.seed = seed; }

void ResetRandom() { gRandom = cRandomState{}; }

}  // namespace kq

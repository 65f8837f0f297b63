#include "world/effect_cluster.h"

#include "core/random.h"
#include "world/effect.h"

namespace {

// r mod radius, 0 for a radius that leaves no room.
int Spread(int r, int radius) { return radius > 0 ? r % radius : 0; }

}  // namespace

void CreateEffectCluster(int x, int y, cProperties* type, const char* label, int count, int rx, int ry) {
    for (int i = 0; i < count; ++i) {
        const int r1 = kq::rand();
        const int r2 = kq::rand();
        new cEffect(x - rx + 2 * Spread(r2, rx), y - ry + 2 * Spread(r1, ry), type, label, 0);
    }
}

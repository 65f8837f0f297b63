#include "platform/net/block_pool.h"

#include <array>
#include <cstdlib>
#include <mutex>

namespace platform::net {

namespace {

// A block begins with the size class it belongs to, padded so that what
// follows is aligned as malloc's memory is.
constexpr size_t kHeader = alignof(std::max_align_t);
constexpr std::array<size_t, 7> kClassBytes = {64, 128, 256, 512, 1024, 2048, 4096};
constexpr uint32_t kSystemBlock = kClassBytes.size();
// 1 024 blocks of each size: at most 8 MB kept, far beyond what a game of
// eight machines has in flight.
constexpr size_t kMostKept = 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;  // hosts may be served from more than one thread
    std::array<FreeBlock*, kClassBytes.size()> free{};
    std::array<size_t, kClassBytes.size()> kept{};
    BlockPoolCounts counts;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

uint32_t ClassOf(size_t bytes) {
    for (uint32_t c = 0; c < kClassBytes.size(); ++c)
        if (bytes + kHeader <= kClassBytes[c]) return c;
    return kSystemBlock;
}

void* Body(void* block) { return static_cast<char*>(block) + kHeader; }
void* Start(void* body) { return static_cast<char*>(body) - kHeader; }

}  // namespace

void* TakeBlock(size_t bytes) {
    const uint32_t c = ClassOf(bytes);
    Pool& pool = ThePool();
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (c != kSystemBlock && pool.free[c]) {
            FreeBlock* block = pool.free[c];
            pool.free[c] = block->next;
            --pool.kept[c];
            ++pool.counts.reused;
            *reinterpret_cast<uint32_t*>(block) = c;
            return Body(block);
        }
        ++pool.counts.fromSystem;
    }
    void* block = std::malloc(c == kSystemBlock ? bytes + kHeader : kClassBytes[c]);
    if (!block) return nullptr;
    *static_cast<uint32_t*>(block) = c;
    return Body(block);
}

void GiveBackBlock(void* body) {
    if (!body) return;
    void* block = Start(body);
    const uint32_t c = *static_cast<uint32_t*>(block);
    if (c != kSystemBlock) {
        Pool& pool = ThePool();
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (pool.kept[c] < kMostKept) {
            auto* free = static_cast<FreeBlock*>(block);
            free->next = pool.free[c];
            pool.free[c] = free;
            ++pool.kept[c];
            return;
        }
    }
    std::free(block);
}

BlockPoolCounts CountBlockPool() {
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.counts;
}

}  // namespace platform::net

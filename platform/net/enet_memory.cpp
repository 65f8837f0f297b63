#include "platform/net/enet_memory.h"

#include <atomic>
#include <new>

#include "platform/block_pool.h"

namespace platform::net {

namespace {

// The size a block was taken with, padded so that what follows is aligned
// as malloc's memory is.
constexpr size_t kHeader = alignof(std::max_align_t);

// Hosts may be served from more than one thread: the pool locks. It is
// never destroyed, since ENet may give blocks back while the program ends.
SharedBlockPool& ThePool() {
    static SharedBlockPool* pool = new SharedBlockPool;
    return *pool;
}
std::atomic<uint64_t> gTaken{0};

}  // namespace

void* TakeEnetBlock(size_t bytes) {
    try {
        auto* block = static_cast<char*>(ThePool().Take(bytes + kHeader));
        *reinterpret_cast<size_t*>(block) = bytes + kHeader;
        gTaken.fetch_add(1, std::memory_order_relaxed);
        return block + kHeader;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void GiveBackEnetBlock(void* body) {
    if (!body) return;
    char* block = static_cast<char*>(body) - kHeader;
    ThePool().GiveBack(block, *reinterpret_cast<const size_t*>(block));
}

EnetMemoryCounts CountEnetMemory() { return {ThePool().ChunkBytes(), gTaken.load(std::memory_order_relaxed)}; }

}  // namespace platform::net

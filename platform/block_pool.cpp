/*
 * Serves small blocks from one free list per size class. Take pops the head of a list, calling
 * Refill first when the list is empty; GiveBack pushes the block back, using the block's own first
 * bytes as the link. Refill cuts a block off the current chunk and moves on to a spare or new
 * chunk when too little is left. chunks_ owns the chunk memory, while spare_, unused_ and the free
 * lists point into it.
 */
#include "platform/block_pool.h"

#include <algorithm>
#include <new>

// With the address sanitizer, blocks on a free list are poisoned, so that
// touching an object after its end is still reported.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KQ_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KQ_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define KQ_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define KQ_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define KQ_POISON(address, size) ((void)(address), (void)(size))
#define KQ_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace platform {

namespace {

// Sizes 1 to 16 give class 0, 17 gives 1 and 2048 gives 127, the last class; size 0 shares class
// 0.
constexpr std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / BlockPool::kGranule; }
constexpr std::size_t BytesOf(std::size_t sizeClass) { return (sizeClass + 1) * BlockPool::kGranule; }

// Blocks are cut at multiples of the granule, so this keeps each of them aligned for ordinary
// types.
static_assert(BlockPool::kGranule % alignof(std::max_align_t) == 0);
static_assert(BlockPool::kChunkBytes % BlockPool::kLargestPooledBlock == 0);

}  // namespace

BlockPool::~BlockPool() {
    for (void* chunk : chunks_) {
        KQ_UNPOISON(chunk, kChunkBytes);
        ::operator delete(chunk);
    }
}

void BlockPool::Reserve(std::size_t bytes) {
    const std::size_t chunks = (bytes + kChunkBytes - 1) / kChunkBytes;
    // Room is made before allocating, so that push_back cannot throw and lose a chunk that no list
    // holds yet.
    chunks_.reserve(chunks_.size() + chunks);
    spare_.reserve(spare_.size() + chunks);
    for (std::size_t i = 0; i < chunks; ++i) {
        auto* chunk = static_cast<char*>(::operator new(kChunkBytes));
        KQ_POISON(chunk, kChunkBytes);
        chunks_.push_back(chunk);
        spare_.push_back(chunk);
    }
}

void* BlockPool::Take(std::size_t size) {
    if (size > kLargestPooledBlock) return ::operator new(size);
    const std::size_t sizeClass = ClassOf(size);
    if (!free_[sizeClass]) Refill(sizeClass);
    FreeBlock* block = free_[sizeClass];
    // The link lies inside the poisoned block, so this must come before next is read.
    KQ_UNPOISON(block, BytesOf(sizeClass));
    free_[sizeClass] = block->next;
    ++inUse_;
    return block;
}

void BlockPool::GiveBack(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestPooledBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = free_[sizeClass];
    free_[sizeClass] = free;
    KQ_POISON(block, BytesOf(sizeClass));
    --inUse_;
}

void BlockPool::Refill(std::size_t sizeClass) {
    const std::size_t bytes = BytesOf(sizeClass);
    if (unusedBytes_ < bytes) {
        // What is left of the old chunk goes to the smaller classes it fits.
        while (unusedBytes_ >= kGranule) {
            // Less than one largest block is left here, so a single piece takes it all: 48-byte
            // blocks use 65520 bytes of a chunk, and the last 16 go to class 0.
            const std::size_t piece = std::min(unusedBytes_, kLargestPooledBlock) / kGranule * kGranule;
            auto* free = reinterpret_cast<FreeBlock*>(unused_);
            KQ_UNPOISON(free, sizeof(FreeBlock));
            free->next = free_[ClassOf(piece)];
            free_[ClassOf(piece)] = free;
            KQ_POISON(free, piece);
            unused_ += piece;
            unusedBytes_ -= piece;
        }
        if (!spare_.empty()) {
            unused_ = spare_.back();
            spare_.pop_back();
        } else {
            chunks_.reserve(chunks_.size() + 1);
            unused_ = static_cast<char*>(::operator new(kChunkBytes));
            chunks_.push_back(unused_);
            KQ_POISON(unused_, kChunkBytes);
        }
        unusedBytes_ = kChunkBytes;
    }
    // One block at a time: a chunk is shared by all classes.
    auto* free = reinterpret_cast<FreeBlock*>(unused_);
    KQ_UNPOISON(free, sizeof(FreeBlock));
    // This list is still empty: Take refills it only then, and any leftover piece went to a
    // smaller class.
    free->next = nullptr;
    free_[sizeClass] = free;
    unused_ += bytes;
    unusedBytes_ -= bytes;
}

}  // namespace platform

#pragma once
// Blocks of memory reused by size, for the objects that steady play makes
// and ends every frame (bullets, effects, their queued frames and sounds,
// pushes, sound copies). A block given back waits on the free list of its
// size class for the next object of about that size, so once play has
// reached its busiest the pool no longer asks the system for memory.
//
// Sizes are rounded up to 16 bytes; blocks up to kLargestPooledBlock come
// from chunks of kChunkBytes that live as long as the pool. Larger ones go
// to the system each time. A pool is not locked: each is used by one
// thread, or its user locks around it.

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

class BlockPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestPooledBlock = 2048;
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    // Frees the chunks; every pooled block must have been given back.
    ~BlockPool();

    // Takes chunks from the system at once for about this many bytes of
    // blocks, so that play does not have to ask for them when it first
    // reaches a busier moment.
    void Reserve(std::size_t bytes);

    // A block of at least size bytes, aligned for any ordinary type. Throws
    // std::bad_alloc like operator new when the system has no memory.
    void* Take(std::size_t size);
    // size is the one the block was taken with.
    void GiveBack(void* block, std::size_t size) noexcept;

    // Blocks handed out and not yet given back.
    std::size_t BlocksInUse() const { return inUse_; }
    // Bytes the pool holds from the system in its chunks.
    std::size_t ChunkBytes() const { return chunks_.size() * kChunkBytes; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = kLargestPooledBlock / kGranule;

    void Refill(std::size_t sizeClass);

    std::array<FreeBlock*, kClasses> free_{};
    std::vector<void*> chunks_;
    std::vector<char*> spare_;  // reserved chunks not yet cut into blocks
    char* unused_ = nullptr;  // the rest of the newest chunk
    std::size_t unusedBytes_ = 0;
    std::size_t inUse_ = 0;
};

// The same for blocks that more than one thread takes or gives back: each
// call holds a lock.
class SharedBlockPool {
public:
    void* Take(std::size_t size) {
        std::lock_guard lock(mutex_);
        return pool_.Take(size);
    }
    void GiveBack(void* block, std::size_t size) noexcept {
        std::lock_guard lock(mutex_);
        pool_.GiveBack(block, size);
    }
    std::size_t ChunkBytes() {
        std::lock_guard lock(mutex_);
        return pool_.ChunkBytes();
    }

private:
    std::mutex mutex_;
    BlockPool pool_;
};

}  // namespace platform

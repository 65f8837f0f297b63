/*
 * Checks the pool through addresses and its two counters. Take hands out a block for a size, and
 * GiveBack needs the same block with a size of the same class, since the size tells where the
 * block belongs. ChunkBytes shows when more memory was fetched, and BlocksInUse counts the pooled
 * blocks still out.
 */
#include "platform/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using platform::BlockPool;

TEST(BlockPool, AGivenBackBlockServesTheNextOfItsSize) {
    BlockPool pool;
    void* first = pool.Take(100);
    void* other = pool.Take(200);
    EXPECT_NE(first, other);
    pool.GiveBack(first, 100);
    // 97 and 100 both round up to 112, so the returned block fits; 120 rounds up to 128.
    EXPECT_EQ(pool.Take(97), first);   // the same 16-byte class
    void* bigger = pool.Take(120);     // the next class: not that block
    EXPECT_NE(bigger, first);
    EXPECT_EQ(pool.BlocksInUse(), 3u);
    pool.GiveBack(first, 97);
    pool.GiveBack(other, 200);
    pool.GiveBack(bigger, 120);
    EXPECT_EQ(pool.BlocksInUse(), 0u);
}

TEST(BlockPool, BlocksAreAlignedApartAndComeFromFewChunks) {
    BlockPool pool;
    std::vector<std::pair<void*, size_t>> blocks;
    std::set<uintptr_t> starts;
    for (int i = 0; i < 2000; ++i) {
        // Sizes run from 1 up to the largest pooled one in mixed order: i = 0 gives 1, i = 1 gives
        // 38.
        const size_t size = 1 + static_cast<size_t>(i * 37) % BlockPool::kLargestPooledBlock;
        void* block = pool.Take(size);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, i & 0xFF, size);  // the whole block is usable
        starts.insert(reinterpret_cast<uintptr_t>(block));
        blocks.emplace_back(block, size);
    }
    EXPECT_EQ(starts.size(), blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(*static_cast<uint8_t*>(blocks[i].first), static_cast<uint8_t>(i & 0xFF)) << i;
    // Taken while the blocks are still out, so it is the peak the second round must not exceed.
    const size_t held = pool.ChunkBytes();
    for (auto [block, size] : blocks) pool.GiveBack(block, size);
    // The same blocks again need no new chunk.
    for (const auto& taken : blocks) pool.Take(taken.second);
    EXPECT_EQ(pool.ChunkBytes(), held);
}

TEST(BlockPool, LargeBlocksGoToTheSystem) {
    BlockPool pool;
    void* large = pool.Take(BlockPool::kLargestPooledBlock + 1);
    std::memset(large, 1, BlockPool::kLargestPooledBlock + 1);
    // Neither counter sees a block one byte over the limit.
    EXPECT_EQ(pool.ChunkBytes(), 0u);
    EXPECT_EQ(pool.BlocksInUse(), 0u);
    pool.GiveBack(large, BlockPool::kLargestPooledBlock + 1);
    pool.GiveBack(nullptr, 10);
}

}  // namespace

TEST(BlockPool, ReservedChunksServeBlocksWithoutAskingTheSystem) {
    BlockPool pool;
    // One byte short of three chunks must round up to three whole ones.
    pool.Reserve(3 * BlockPool::kChunkBytes - 1);
    const size_t reserved = pool.ChunkBytes();
    EXPECT_EQ(reserved, 3 * BlockPool::kChunkBytes);
    std::vector<void*> blocks;
    // Two chunks' worth of blocks of one class fit the reserve.
    for (size_t i = 0; i < 2 * BlockPool::kChunkBytes / 64; ++i) blocks.push_back(pool.Take(64));
    EXPECT_EQ(pool.ChunkBytes(), reserved);
    for (void* block : blocks) pool.GiveBack(block, 64);
    EXPECT_EQ(pool.BlocksInUse(), 0u);
}

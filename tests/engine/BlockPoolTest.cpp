/*
 * Checks the pool's promises: a freed block is reused for requests of its size class, blocks are
 * aligned and writable over their full size, and two threads never hold the same one. Most tests
 * use a pool of their own; the container test goes through PoolAllocator and the shared pool.
 */
#include "engine/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace enginetest {
namespace {

using engine::BlockPool;

TEST(BlockPoolTest, FreedBlockServesTheNextRequestOfItsSizeOnly) {
    BlockPool pool;
    void* small = pool.Allocate(40);
    std::memset(small, 0xab, 40);
    pool.Free(small);
    // 33 to 64 bytes share a block size; 65 does not.
    void* larger = pool.Allocate(65);
    EXPECT_NE(larger, small);
    std::memset(larger, 0xcd, 65);
    void* again = pool.Allocate(64);
    EXPECT_EQ(again, small);
    pool.Free(larger);
    // 65 and 128 bytes fall in the same class, so the block freed just before comes back.
    void* largerAgain = pool.Allocate(128);
    EXPECT_EQ(largerAgain, larger);
    pool.Free(again);
    pool.Free(largerAgain);
}

TEST(BlockPoolTest, BlocksAreAlignedForAnyTypeAndFullSizeEvenAboveThePooledRange) {
    BlockPool pool;
    // Covers zero, small and odd sizes, and both sides of the limit above which blocks are not
    // pooled.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{17},
                                   BlockPool::kLargestPooled, BlockPool::kLargestPooled + 1}) {
        void* block = pool.Allocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
        std::memset(block, 0x5a, size);
        pool.Free(block);
    }
    pool.Free(nullptr);
}

TEST(BlockPoolTest, ContainersOverTheSharedPoolReuseTheirBlocks) {
    const void* first = nullptr;
    {
        std::vector<int, engine::PoolAllocator<int>> numbers(10, 7);
        // The address is noted before the vector's end returns the block. With 4-byte ints, 10
        // take 40 bytes and 12 take 48, both in the class of 33 to 64.
        first = numbers.data();
    }
    std::vector<int, engine::PoolAllocator<int>> again(12, 9);
    EXPECT_EQ(again.data(), first);
    EXPECT_EQ(again.back(), 9);
}

// A worker thread may allocate beside the main one: no block is ever handed out twice.
TEST(BlockPoolTest, TwoThreadsNeverGetTheSameBlock) {
    BlockPool pool;
    constexpr int kRounds = 20000;
    std::vector<void*> kept[2];
    const auto churn = [&pool, &kept](int who) {
        for (int i = 0; i < kRounds; ++i) {
            void* block = pool.Allocate(48);
            std::memset(block, who, 48);
            // Each thread keeps 200 of its 20000 blocks and frees the rest at once, so blocks are
            // recycled all the while. Each writes to its own kept vector, which therefore needs no
            // lock.
            if (i % 100 == 0) {
                kept[who].push_back(block);
            } else {
                pool.Free(block);
            }
        }
    };
    std::thread worker(churn, 1);
    churn(0);
    worker.join();
    std::set<void*> distinct(kept[0].begin(), kept[0].end());
    distinct.insert(kept[1].begin(), kept[1].end());
    EXPECT_EQ(distinct.size(), kept[0].size() + kept[1].size());
    for (int who = 0; who < 2; ++who) {
        for (void* block : kept[who]) {
            // A kept block still carries its owner's number unless someone else was given it too.
            EXPECT_EQ(*static_cast<unsigned char*>(block), who);
            pool.Free(block);
        }
    }
}

}  // namespace
}  // namespace enginetest

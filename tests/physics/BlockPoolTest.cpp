#include "engine/physics/BlockPool.h"

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>

namespace physicstest {
namespace {

using engine::BlockPool;

bool Within(const void* inner, const void* block, std::size_t size) {
    const auto at = reinterpret_cast<std::uintptr_t>(inner);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    return at >= start && at < start + size;
}

TEST(BlockPoolTest, FreedBlockServesTheNextRequestOfItsSizeOnly) {
    BlockPool pool;
    void* small = pool.Allocate(40);
    std::memset(small, 0xab, 40);
    pool.Free(small);
    // 33 to 64 bytes share a block size; 65 does not.
    void* larger = pool.Allocate(65);
    EXPECT_NE(larger, small);
    std::memset(larger, 0xcd, 65);
    EXPECT_EQ(pool.Allocate(64), small);
    pool.Free(larger);
    EXPECT_EQ(pool.Allocate(128), larger);
}

TEST(BlockPoolTest, BlocksAreAlignedForAnyTypeAndFullSizeEvenAboveThePooledRange) {
    BlockPool pool;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{17},
                                   BlockPool::kLargestPooled, BlockPool::kLargestPooled + 1}) {
        void* block = pool.Allocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u)
            << size;
        std::memset(block, 0x5a, size);
        pool.Free(block);
    }
    pool.Free(nullptr);
}

// Bullet takes its memory from the pool: a block handed back to it serves Bullet's next
// request of that size, which the heap could not have given out while the pool holds it.
TEST(BlockPoolTest, BulletAllocatesFromThePool) {
    BlockPool& pool = BlockPool::ForBullet();
    void* block = pool.Allocate(128);
    pool.Free(block);
    // Bullet asks for room to align the block and to note where it starts.
    void* bullet = btAlignedAlloc(96, 16);
    EXPECT_TRUE(Within(bullet, block, 128));
    btAlignedFree(bullet);
}

}  // namespace
}  // namespace physicstest

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>

#include "engine/BlockPool.h"

namespace physicstest {
namespace {

bool Within(const void* inner, const void* block, std::size_t size) {
    const auto at = reinterpret_cast<std::uintptr_t>(inner);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    return at >= start && at < start + size;
}

// Bullet takes its memory from the pool: a block handed back to it serves Bullet's next
// request of that size, which the heap could not have given out while the pool holds it.
TEST(BulletMemoryTest, BulletAllocatesFromThePool) {
    engine::BlockPool& pool = engine::BlockPool::Shared();
    void* block = pool.Allocate(128);
    pool.Free(block);
    // Bullet asks for room to align the block and to note where it starts.
    void* bullet = btAlignedAlloc(96, 16);
    EXPECT_TRUE(Within(bullet, block, 128));
    btAlignedFree(bullet);
}

}  // namespace
}  // namespace physicstest

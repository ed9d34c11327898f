#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

/// Blocks of power-of-two sizes kept on free lists once freed: what a frame makes and drops
/// (Bullet's proxies and scratch arrays, effect objects and their components, coroutine frames)
/// reuses memory instead of touching the heap. Memory comes from operator new one block at a
/// time, so that whatever counts heap use sees each refill. Thread-safe.
class BlockPool {
public:
    BlockPool() = default;
    /// Gives the pooled blocks back to the heap; blocks still handed out must not outlive it.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// Blocks larger than this go straight to the heap and back.
    static constexpr std::size_t kLargestPooled = std::size_t{1} << 20;

    /// A block of at least `size` bytes, aligned for any type.
    void* Allocate(std::size_t size);
    /// Returns a block from Allocate (null is ignored).
    void Free(void* block);

    /// The process's pool, never destroyed: blocks from it may be freed during exit.
    static BlockPool& Shared();

private:
    static constexpr std::size_t kSmallestShift = 4;
    static constexpr std::size_t kClasses = 20 - kSmallestShift + 1;
    /// Stands in front of every block; keeps the block aligned for any type.
    struct alignas(std::max_align_t) Header {
        std::size_t sizeClass;
    };
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kUnpooled = kClasses;

    static std::size_t ClassOf(std::size_t size);
    static std::size_t BytesOf(std::size_t sizeClass);

    /// Guards the free lists. Held for a few instructions and hardly ever contended (the frame's
    /// blocks come and go on the main thread), so a spin costs less than a mutex's calls.
    std::atomic<bool> busy_{false};
    std::array<FreeBlock*, kClasses> free_{};
};

/// A standard allocator over the shared pool, for containers and shared objects that come and
/// go with the frame.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    explicit(false) PoolAllocator(const PoolAllocator<U>& /*other*/) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(BlockPool::Shared().Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t /*count*/) { BlockPool::Shared().Free(block); }

    template <class U>
    bool operator==(const PoolAllocator<U>& /*other*/) const {
        return true;
    }
};

}  // namespace engine

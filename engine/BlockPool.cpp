/*
 * Recycles memory blocks through one free list per power-of-two size, falling back to the heap
 * when a list is empty or the request is too large. A header before each block records its size
 * class, so Free needs only the pointer. One spin lock guards the lists.
 */
#include "engine/BlockPool.h"

#include <algorithm>
#include <bit>
#include <new>
#include <thread>

namespace engine {
namespace {

/// Holds a spin lock while it lives.
class SpinGuard {
public:
    explicit SpinGuard(std::atomic<bool>& busy) : busy_(busy) {
        while (busy_.exchange(true, std::memory_order_acquire)) {
            // Waits on plain loads, so waiting threads do not keep writing to the shared cache
            // line.
            while (busy_.load(std::memory_order_relaxed)) {
                std::this_thread::yield();
            }
        }
    }
    ~SpinGuard() { busy_.store(false, std::memory_order_release); }
    SpinGuard(const SpinGuard&) = delete;
    SpinGuard& operator=(const SpinGuard&) = delete;

private:
    std::atomic<bool>& busy_;
};

}  // namespace

std::size_t BlockPool::ClassOf(std::size_t size) {
    if (size > kLargestPooled) {
        return kUnpooled;
    }
    // Size 100 rounds up to 128, whose shift is 7, giving class 3; BytesOf(3) is 128 again. Sizes
    // up to 16, zero included, share class 0.
    const std::size_t shift = std::bit_width(std::bit_ceil(std::max<std::size_t>(size, 1))) - 1;
    return shift <= kSmallestShift ? 0 : shift - kSmallestShift;
}

std::size_t BlockPool::BytesOf(std::size_t sizeClass) {
    return std::size_t{1} << (sizeClass + kSmallestShift);
}

BlockPool::~BlockPool() {
    for (FreeBlock* block : free_) {
        while (block != nullptr) {
            FreeBlock* next = block->next;
            ::operator delete(reinterpret_cast<Header*>(block) - 1);
            block = next;
        }
    }
}

void* BlockPool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    void* memory = nullptr;
    if (sizeClass != kUnpooled) {
        const SpinGuard guard(busy_);
        if (FreeBlock* reused = free_[sizeClass]) {
            free_[sizeClass] = reused->next;
            memory = reused;
        }
    }
    // Heap calls happen after the guard is released, so they never hold up other threads.
    if (memory == nullptr) {
        const std::size_t bytes = sizeClass == kUnpooled ? size : BytesOf(sizeClass);
        memory = static_cast<Header*>(::operator new(sizeof(Header) + bytes)) + 1;
    }
    (static_cast<Header*>(memory) - 1)->sizeClass = sizeClass;
    return memory;
}

void BlockPool::Free(void* block) {
    if (block == nullptr) {
        return;
    }
    Header* header = static_cast<Header*>(block) - 1;
    if (header->sizeClass == kUnpooled) {
        ::operator delete(header);
        return;
    }
    const SpinGuard guard(busy_);
    // The link overwrites the block's own first bytes; the header keeps its class for reuse.
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[header->sizeClass];
    free_[header->sizeClass] = freed;
}

BlockPool& BlockPool::Shared() {
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

}  // namespace engine

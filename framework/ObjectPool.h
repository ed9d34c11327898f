#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/BlockPool.h"

namespace Vyx {

/// Keeps handed-back items per concrete type for reuse, at most maxCount of each type.
/// Items are shared so that whoever still holds a handed-back item never holds a dangling one.
/// Main thread only.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(std::int32_t maxCount) : m_MaxCount(maxCount) {}

    /// The most recently handed-back item of that concrete type, or a new one.
    template <class SubType = T>
    std::shared_ptr<SubType> Get() {
        const auto stack = m_PoolDic.find(std::type_index(typeid(SubType)));
        if (stack == m_PoolDic.end() || stack->second.empty()) {
            // New items still take pooled memory: timers come and go with play.
            return std::allocate_shared<SubType>(engine::PoolAllocator<SubType>());
        }
        std::shared_ptr<T> item = std::move(stack->second.back());
        stack->second.pop_back();
        // Filed by its concrete type, so the cast is exact.
        return std::static_pointer_cast<SubType>(std::move(item));
    }

    /// Keeps the item unless its type's stack is full; a dropped item dies with its last holder.
    void Add(std::shared_ptr<T> item) {
        if (!item) {
            return;
        }
        auto& stack = m_PoolDic[std::type_index(typeid(*item))];
        if (static_cast<std::int64_t>(stack.size()) < m_MaxCount) {
            stack.push_back(std::move(item));
        }
    }

    void Dispose() { m_PoolDic.clear(); }

    /// Items of that concrete type waiting for reuse.
    template <class SubType = T>
    size_t CountOf() const {
        const auto stack = m_PoolDic.find(std::type_index(typeid(SubType)));
        return stack == m_PoolDic.end() ? 0 : stack->second.size();
    }

private:
    std::map<std::type_index, std::vector<std::shared_ptr<T>>> m_PoolDic;
    std::int32_t m_MaxCount;
};

}  // namespace Vyx

#pragma once

#include <memory>

#include "engine/Ref.h"

namespace Vyx {

/// How a callback reaches its owner through the handle it was given, and whether two handles
/// name the same owner. A raw pointer is for owners that live as long as the process (the
/// plain singletons); anything that can go away is held through a weak handle, so a callback
/// whose owner is gone finds nothing and is skipped.
template <class Handle>
struct OwnerAccess;

template <class T>
struct OwnerAccess<T*> {
    static T* Lock(T* owner) { return owner; }
    static bool IsNull(T* owner) { return owner == nullptr; }
    static bool Same(T* a, T* b) { return a == b; }
};

template <class T>
struct OwnerAccess<std::weak_ptr<T>> {
    static std::shared_ptr<T> Lock(const std::weak_ptr<T>& owner) { return owner.lock(); }
    static bool IsNull(const std::weak_ptr<T>& owner) { return owner.expired(); }
    // Compares control blocks, so an owner that has gone is never mistaken for a new one
    // that happens to live at the same address.
    static bool Same(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    }
};

/// Scene objects and components: empty from the moment they are destroyed. Refs carry a
/// generation, so a new object in a reused slot is another owner.
template <class T>
struct OwnerAccess<engine::Ref<T>> {
    static T* Lock(const engine::Ref<T>& owner) { return owner.Get(); }
    static bool IsNull(const engine::Ref<T>& owner) { return !owner; }
    static bool Same(const engine::Ref<T>& a, const engine::Ref<T>& b) { return a == b; }
};

}  // namespace Vyx

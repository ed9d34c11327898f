#pragma once

#include <memory>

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

}  // namespace Vyx

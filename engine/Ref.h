#pragma once

#include <cassert>
#include <concepts>
#include <cstdint>

#include "engine/Object.h"

namespace engine {

/// A weak handle to a GameObject or Component that answers empty once its target is destroyed
/// (from the moment Destroy() is called). Trivially copyable; checking costs one inline table read.
/// Whatever holds a Ref and calls into its target must check it first and skip when empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            const Object& object = *target;
            target_ = target;
            slot_ = object.slot_;
            generation_ = object.generation_;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}

    /// The target, or null when it is gone.
    T* Get() const {
        return target_ != nullptr && detail::IsSlotAlive(slot_, generation_) ? target_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    /// Only on a Ref known to be alive.
    T* operator->() const {
        assert(Get() != nullptr);
        return target_;
    }
    T& operator*() const {
        assert(Get() != nullptr);
        return *target_;
    }
    void Reset() { *this = Ref(); }

    /// Same target (an empty Ref equals another empty one only if both never had a target).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_ &&
               (target_ == nullptr) == (other.target_ == nullptr);
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Ref;

    T* target_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine

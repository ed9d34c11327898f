#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/BlockPool.h"

namespace engine {

/// A callback without arguments, like std::function<void()>, whose target lives in the shared
/// block pool: the callbacks that tweens and timers make and copy during play never touch the
/// heap. An empty std::function or function pointer makes an empty Action.
class Action {
public:
    Action() = default;
    // Implicit, as std::function's.
    Action(std::nullptr_t) {}
    template <
        class F, class Target = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<Target, Action> && std::is_invocable_v<Target&>>>
    Action(F&& target) {
        static_assert(alignof(Target) <= alignof(std::max_align_t));
        if constexpr (std::is_constructible_v<bool, const Target&>) {
            if (!static_cast<bool>(target)) {
                return;
            }
        }
        target_ = Make<Target>(std::forward<F>(target));
        ops_ = &kOps<Target>;
    }
    Action(const Action& other)
        : ops_(other.ops_),
          target_(other.ops_ != nullptr ? other.ops_->clone(other.target_) : nullptr) {}
    Action(Action&& other) noexcept
        : ops_(std::exchange(other.ops_, nullptr)),
          target_(std::exchange(other.target_, nullptr)) {}
    Action& operator=(Action other) noexcept {
        std::swap(ops_, other.ops_);
        std::swap(target_, other.target_);
        return *this;
    }
    ~Action() {
        if (ops_ != nullptr) {
            ops_->destroy(target_);
        }
    }

    explicit operator bool() const { return ops_ != nullptr; }
    friend bool operator==(const Action& action, std::nullptr_t) { return !action; }

    /// Calls the target; an empty Action throws std::bad_function_call, as std::function does.
    void operator()() const {
        if (ops_ == nullptr) {
            throw std::bad_function_call();
        }
        ops_->invoke(target_);
    }

private:
    struct Ops {
        void (*invoke)(void* target);
        void* (*clone)(const void* target);
        void (*destroy)(void* target);
    };
    template <class Target, class From>
    static void* Make(From&& from) {
        void* block = BlockPool::Shared().Allocate(sizeof(Target));
        try {
            return new (block) Target(std::forward<From>(from));
        } catch (...) {
            BlockPool::Shared().Free(block);
            throw;
        }
    }
    template <class Target>
    static constexpr Ops kOps{
        [](void* target) { (*static_cast<Target*>(target))(); },
        [](const void* target) { return Make<Target>(*static_cast<const Target*>(target)); },
        [](void* target) {
            static_cast<Target*>(target)->~Target();
            BlockPool::Shared().Free(target);
        }};

    const Ops* ops_ = nullptr;
    void* target_ = nullptr;
};

}  // namespace engine

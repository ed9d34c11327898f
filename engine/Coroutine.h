#pragma once

#include "engine/portable/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/BlockPool.h"
#include "engine/Tween.h"

namespace engine {

/// The return type of a staged routine. Routines are lazy: they run once started by
/// Component::StartCoroutine or awaited by another routine (`co_await Other();`).
/// Write routines as member functions or free functions taking their inputs by value (a
/// capturing lambda's captures die with the lambda object, before the routine ends).
class Coroutine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    /// Awaiting a routine runs it to its end, then continues the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> awaiting) noexcept;
    void await_resume() const;

    bool done() const { return !handle_ || handle_.done(); }
    /// Gives up ownership of the frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct Coroutine::promise_type {
    coro::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle done) noexcept {
            auto next = done.promise().continuation;
            return next ? next : coro::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
    /// Frames come and go with the routines of play: their memory is pooled.
    static void* operator new(std::size_t size) { return BlockPool::Shared().Allocate(size); }
    static void operator delete(void* frame) { BlockPool::Shared().Free(frame); }
};

/// Identifies a started routine, for StopCoroutine.
struct CoroutineHandle {
    std::uint64_t id = 0;
    bool operator==(const CoroutineHandle&) const = default;
};

/// Resumes in the first frame in which at least `seconds` of scaled time have passed (never
/// in the frame it started waiting).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};

/// As WaitForSeconds in unscaled time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame (checked once per frame) in which `condition` answers true.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(coro::coroutine_handle<> waiting);
    void await_resume() const noexcept {}
};

/// `co_await tween;` (via TweenEnd) resumes in the first frame after the tween ended
/// (completed or killed); at once when it has already ended.
struct TweenEnd {
    Tween tween;
    bool await_ready() const { return !tween.IsActive(); }
    void await_suspend(coro::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};
inline TweenEnd operator co_await(Tween tween) {
    return TweenEnd{tween};
}

}  // namespace engine

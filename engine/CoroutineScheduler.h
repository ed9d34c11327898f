#pragma once

#include "engine/portable/Coroutine.h"
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/Coroutine.h"
#include "engine/Tween.h"

namespace engine {

class Component;

/// Runs the started routines once per frame. Internal to the engine: game code uses
/// Component::StartCoroutine and the awaitables of Coroutine.h.
class CoroutineScheduler {
public:
    enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, TweenEnd };

    CoroutineScheduler() = default;
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
    ~CoroutineScheduler();

    CoroutineHandle Start(Component& owner, Coroutine routine);
    void Stop(const Component& owner, CoroutineHandle handle);
    void StopAll(const Component& owner);
    /// The coroutine pass of a frame.
    void Run();
    /// Ends every routine (frames of running ones are released when they suspend).
    void Clear();
    /// Routines not yet ended.
    std::size_t Count() const;

    /// Called by the awaitables while a routine is suspending.
    static void Suspend(coro::coroutine_handle<> waiting, WaitKind kind, double until = 0.0);
    static void SuspendUntil(coro::coroutine_handle<> waiting, std::function<bool()> condition);
    static void SuspendForTween(coro::coroutine_handle<> waiting, Tween tween);

private:
    struct Task {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        Coroutine::Handle root;
        coro::coroutine_handle<> resumePoint;
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        std::int64_t suspendFrame = 0;
        std::function<bool()> condition;
        Tween tween;
        bool running = false;
        bool ended = false;
    };

    void Resume(Task& task);
    bool IsReady(const Task& task) const;
    /// Ends the task; the frame is released now, or after the current resume when running.
    void End(Task& task);
    static void ReleaseFrame(Task& task);
    void Compact();

    std::deque<Task, PoolAllocator<Task>> tasks_;
    std::uint64_t nextId_ = 1;
    bool inPass_ = false;
    static Task* current_;
};

}  // namespace engine

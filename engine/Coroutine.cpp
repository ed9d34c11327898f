/*
 * Frees and hands over coroutine frames, and suspends routines: the wait awaitables give their
 * handle to CoroutineScheduler, which resumes it in a later frame. Awaiting another Coroutine
 * bypasses the scheduler, as control transfers straight into that routine and its FinalAwaiter
 * transfers it back through the stored continuation. A Coroutine owns its frame until Release, so
 * destroying or overwriting it destroys the frame.
 */
#include "engine/Coroutine.h"

#include "engine/CoroutineScheduler.h"
#include "engine/Time.h"

namespace engine {

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) {
        handle_.destroy();
    }
}

coro::coroutine_handle<> Coroutine::await_suspend(coro::coroutine_handle<> awaiting) noexcept {
    // Must be set before the transfer: a routine without a continuation ends in noop_coroutine and
    // its awaiter would never go on.
    handle_.promise().continuation = awaiting;
    return handle_;
}

void Coroutine::await_resume() const {
    // Rethrows inside the awaiting routine, so an exception climbs level by level to the root.
    if (handle_ && handle_.promise().exception) {
        std::rethrow_exception(handle_.promise().exception);
    }
}

void WaitForSeconds::await_suspend(coro::coroutine_handle<> waiting) const {
    CoroutineScheduler::Suspend(waiting, CoroutineScheduler::WaitKind::Seconds,
                                Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(coro::coroutine_handle<> waiting) const {
    CoroutineScheduler::Suspend(waiting, CoroutineScheduler::WaitKind::SecondsRealtime,
                                Time::unscaledTimeAsDouble() + seconds);
}

void NextFrame::await_suspend(coro::coroutine_handle<> waiting) const {
    CoroutineScheduler::Suspend(waiting, CoroutineScheduler::WaitKind::NextFrame);
}

void WaitUntil::await_suspend(coro::coroutine_handle<> waiting) {
    CoroutineScheduler::SuspendUntil(waiting, condition);
}

void TweenEnd::await_suspend(coro::coroutine_handle<> waiting) const {
    CoroutineScheduler::SuspendForTween(waiting, tween);
}

}  // namespace engine

/*
 * Creates one-shot and repeating timers, steps the listed ones on each Update and puts released
 * ones into a pool for reuse. A new timer is listed but not started, so it does nothing until
 * Start() is called on its handle. Completion only stops a timer; it stays listed, and can be
 * started again, until it is released. Update and ReleaseAt share walkCursor_, which lets
 * callbacks create and release timers during a walk.
 */
#include "framework/TimerManager.h"

#include <algorithm>

#include "framework/RepeatTimer.h"

namespace Vyx {

TimerHandle TimerManager::Once(float duration, TimerCallback onCompleted, std::string key) {
    std::shared_ptr<Timer> timer = m_TimerPool.Get<Timer>();
    // A reused timer still carries its old key, since Timer::Dispose resets the other settings but
    // not that one.
    timer->SetKey(std::move(key));
    timer->SetDuration(duration);
    timer->SetOnCompleted(std::move(onCompleted));
    m_TimerList.push_back(timer);
    return timer;
}

TimerHandle TimerManager::Repeat(float interval, float duration, float delay,
                                 TimerCallback onInterval, TimerCallback onCompleted,
                                 std::string key) {
    std::shared_ptr<RepeatTimer> timer = m_TimerPool.Get<RepeatTimer>();
    timer->SetKey(std::move(key));
    timer->SetDuration(duration);
    timer->SetOnCompleted(std::move(onCompleted));
    timer->SetDelay(delay);
    timer->SetInterval(interval);
    timer->SetOnInterval(std::move(onInterval));
    m_TimerList.push_back(timer);
    return timer;
}

// Matches by object, and releasing a timer that is no longer listed does nothing. Drop the handle
// afterwards: the pool may hand the same object out again as a different timer.
void TimerManager::Release(const TimerHandle& timer) {
    const auto found = std::find(m_TimerList.begin(), m_TimerList.end(), timer);
    if (found != m_TimerList.end()) {
        ReleaseAt(static_cast<size_t>(found - m_TimerList.begin()));
    }
}

// With duplicate keys only the timer created first is released.
void TimerManager::Release(std::string_view key) {
    const auto found =
        std::find_if(m_TimerList.begin(), m_TimerList.end(),
                     [key](const TimerHandle& timer) { return timer->Key() == key; });
    if (found != m_TimerList.end()) {
        ReleaseAt(static_cast<size_t>(found - m_TimerList.begin()));
    }
}

void TimerManager::ReleaseAt(size_t index) {
    TimerHandle timer = m_TimerList[index];
    m_TimerList.erase(m_TimerList.begin() + static_cast<std::ptrdiff_t>(index));
    // Keeps a walk under way on the timer it was about to visit.
    if (static_cast<std::ptrdiff_t>(index) <= walkCursor_) {
        // While the timer at index 3 updates, the cursor is already 2. Releasing index 1 shifts
        // the timer at 2 down to 1, so the cursor follows it; releasing index 3 itself moves
        // nothing still to be visited. Outside a walk the cursor is -1 and stays there.
        --walkCursor_;
    }
    // Stops the timer and drops its callbacks, so a pooled timer keeps nothing they captured
    // alive.
    timer->Dispose();
    m_TimerPool.Add(std::move(timer));
}

void TimerManager::Dispose() {
    while (!m_TimerList.empty()) {
        m_TimerList.back()->Dispose();
        m_TimerList.pop_back();
    }
    // Ends a walk under way when a callback disposes the manager, as the list it was indexing is
    // now empty.
    walkCursor_ = -1;
    m_TimerPool.Dispose();
}

void TimerManager::Update() {
    if (walking_) {
        return;  // not re-entered from a timer callback
    }
    // Ends the walk even when a callback throws, so the next frame walks again.
    struct WalkScope {
        TimerManager& manager;
        ~WalkScope() {
            manager.walking_ = false;
            manager.walkCursor_ = -1;
        }
    } scope{*this};
    walking_ = true;
    // Last to first: a timer made by a callback lands behind the walk and waits a frame.
    walkCursor_ = static_cast<std::ptrdiff_t>(m_TimerList.size()) - 1;
    while (walkCursor_ >= 0) {
        // Held here, so a timer releasing itself lives until its update returns.
        const TimerHandle timer = m_TimerList[static_cast<size_t>(walkCursor_)];
        // Moved on before the update, so that a release made by a callback adjusts the index of
        // the next timer.
        --walkCursor_;
        timer->Update();
    }
}

TimerHandle TimerManager::CreateOnceTimer(float duration, TimerCallback onCompleted,
                                          std::string key) {
    return Instance().Once(duration, std::move(onCompleted), std::move(key));
}

TimerHandle TimerManager::CreateRepeatTimer(float interval, float duration, float delay,
                                            TimerCallback onInterval, TimerCallback onCompleted,
                                            std::string key) {
    return Instance().Repeat(interval, duration, delay, std::move(onInterval),
                             std::move(onCompleted), std::move(key));
}

void TimerManager::ReleaseTimer(const TimerHandle& timer) {
    Instance().Release(timer);
}

void TimerManager::ReleaseTimer(std::string_view key) {
    Instance().Release(key);
}

}  // namespace Vyx

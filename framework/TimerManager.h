#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BlockPool.h"
#include "framework/FrameworkSingleton.h"
#include "framework/ITimer.h"
#include "framework/ObjectPool.h"
#include "framework/Timer.h"

namespace Vyx {

/// Callers hold timers shared: a released timer stays a harmless, detached object for
/// whoever still holds it.
using TimerHandle = std::shared_ptr<ITimer>;

/// One-shot and repeating timers advanced once every rendered frame, from the last registered
/// to the first. Timers are created stopped and stay registered until released. Main thread.
class TimerManager : public FrameworkSingleton<TimerManager> {
public:
    TimerHandle Once(float duration, TimerCallback onCompleted, std::string key = {});
    TimerHandle Repeat(float interval, float duration, float delay, TimerCallback onInterval,
                       TimerCallback onCompleted, std::string key = {});
    /// Ignores a timer that is not registered.
    void Release(const TimerHandle& timer);
    /// Releases only the first registered timer with that key.
    void Release(std::string_view key);
    void Dispose();

    size_t TimerCount() const { return m_TimerList.size(); }

    static TimerHandle CreateOnceTimer(float duration, TimerCallback onCompleted,
                                       std::string key = {});
    static TimerHandle CreateRepeatTimer(float interval, float duration, float delay,
                                         TimerCallback onInterval, TimerCallback onCompleted,
                                         std::string key = {});
    static void ReleaseTimer(const TimerHandle& timer);
    static void ReleaseTimer(std::string_view key);

protected:
    void Update() override;

private:
    void ReleaseAt(size_t index);

    std::vector<TimerHandle, engine::PoolAllocator<TimerHandle>> m_TimerList;
    // Capacity 0: every timer is new and every released one is dropped after its reset.
    ObjectPool<ITimer> m_TimerPool{0};
    // Index of the next timer the frame's walk visits; releases during the walk adjust it.
    std::ptrdiff_t walkCursor_ = -1;
    bool walking_ = false;
};

}  // namespace Vyx

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/LoomQueue.h"

namespace Vyx {

/// Brings work from any thread onto the main thread: callbacks queued now run in the next
/// frame in queueing order, delayed ones once the game clock reaches their due time.
/// The queues belong to the process, not to the component, so a producer thread never touches
/// a scene object and nothing queued is lost while no Loom exists; the Loom component on the
/// "Loom" object drains them once a frame. Create it during start-up (Initialize()).
class Loom : public engine::Component {
public:
    static constexpr std::int32_t maxThreads = 8;

    /// Main thread: the instance, made on first use; null once it has been disabled.
    static Loom* Current();
    /// Main thread: creates the "Loom" object with its component unless one was made before.
    static void Initialize();

    /// Any thread.
    static void QueueOnMainThread(std::function<void()> action);
    /// Any thread. A time of exactly 0 is the immediate form; otherwise the action is due
    /// `time` seconds of game time from now.
    static void QueueOnMainThread(std::function<void()> action, float time);

    /// Any thread: runs the action on a worker, waiting while maxThreads workers run. A failure
    /// of the action is logged and dropped.
    static void RunAsync(std::function<void()> action);
    /// Workers started by RunAsync and not yet finished.
    static std::int32_t RunningWorkers() { return numThreads.load(); }

    /// Forgets the instance and everything queued. For tests only.
    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    static LoomQueue& SharedQueue();
    static void RunAction(const std::function<void()>& action);

    static inline std::atomic<std::int32_t> numThreads{0};
    static inline engine::Ref<Loom> _current;
    static inline bool initialized = false;
    // The game clock as of the latest drain; producer threads cannot read the engine's clock.
    static inline std::atomic<float> clock_{0.0f};
};

}  // namespace Vyx

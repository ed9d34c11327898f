/*
 * Runs callbacks on the main thread by way of one process-wide queue, and runs others on detached
 * worker threads. Producers only add to that queue and read clock_; the registered component's
 * Update refreshes clock_ and then drains the queue. The flag initialized and the reference
 * _current decide whether a Loom is made and which one drains, and belong to the main thread.
 */
#include "framework/Loom.h"

#include <chrono>
#include <exception>
#include <string>
#include <thread>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Vyx {

Loom* Loom::Current() {
    Initialize();
    return _current.Get();
}

void Loom::Initialize() {
    if (initialized) {
        return;
    }
    // Disabling does not clear this flag, so Initialize() makes no second Loom after the first is
    // gone.
    initialized = true;
    engine::GameObject& object = engine::GameObject::Create("Loom");
    // Queued rewards must still reach the game after a scene change.
    engine::DontDestroyOnLoad(object);
    object.AddComponent<Loom>();
}

void Loom::QueueOnMainThread(std::function<void()> action) {
    SharedQueue().Queue(std::move(action));
}

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
    if (time == 0.0f) {
        SharedQueue().Queue(std::move(action));
        return;
    }
    // With clock_ at 12.5 and a time of 2, the action is due at 14.5.
    SharedQueue().QueueAt(std::move(action), clock_.load() + time);
}

void Loom::RunAsync(std::function<void()> action) {
    // Claims a worker slot atomically, so the cap also holds with many callers at once.
    std::int32_t running = numThreads.load();
    // A failed exchange reloads running, so the cap is tested afresh: of two callers that both see
    // 7, one takes the eighth slot and the other waits.
    while (true) {
        if (running >= maxThreads) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            running = numThreads.load();
        } else if (numThreads.compare_exchange_weak(running, running + 1)) {
            break;
        }
    }
    std::thread(&Loom::RunAction, std::move(action)).detach();
}

void Loom::RunAction(const std::function<void()>& action) {
    try {
        if (action) {
            action();
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Loom: a worker callback failed: ") + error.what());
    } catch (...) {
        engine::Log::Error("Loom: a worker callback failed with an unknown error");
    }
    // Both handlers swallow the exception, so a failed worker gives its slot back too.
    numThreads.fetch_sub(1);
}

void Loom::ResetForTests() {
    if (Loom* live = _current.Get()) {
        engine::Destroy(live->gameObject());
    }
    _current.Reset();
    initialized = false;
    clock_.store(0.0f);
    SharedQueue().Clear();
}

void Loom::Awake() {
    _current = engine::Ref<Loom>(this);
    initialized = true;
    clock_.store(engine::Time::time());
}

void Loom::Update() {
    // A second Loom component must not drain the same queues twice a frame.
    if (_current.Get() != this) {
        return;
    }
    const float now = engine::Time::time();
    clock_.store(now);
    SharedQueue().Drain(now);
}

void Loom::OnDisable() {
    // A Loom replaced by a later one must not unregister its successor.
    if (_current.Get() == this) {
        _current.Reset();
    }
}

LoomQueue& Loom::SharedQueue() {
    static LoomQueue queue;
    return queue;
}

}  // namespace Vyx

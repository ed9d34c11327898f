/*
 * Runs started routines and records what each one waits for. Start runs the first step at once;
 * when the routine awaits, Suspend writes the wait into the task current_ points to, and Run later
 * tests it with IsReady and calls Resume again. A task owns its root frame. Ending a task frees
 * that frame at once unless the task is running, but its slot usually stays until Compact, so a
 * pass can keep its indices and references.
 */
#include "engine/CoroutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

CoroutineScheduler::Task* CoroutineScheduler::current_ = nullptr;

namespace {
// Float sums of frame times land a hair below an exact wait (6 x 1/60 s vs 0.1 s).
constexpr double kTimeTolerance = 1e-6;
}  // namespace

CoroutineScheduler::~CoroutineScheduler() {
    Clear();
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine routine) {
    if (owner.gameObject_ == nullptr) {
        Log::Error(
            "StartCoroutine refused: the component is not attached yet (use Awake or Start)");
        return {};
    }
    if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("StartCoroutine refused: '" + owner.gameObject().name() +
                     "' is inactive or destroyed");
        return {};
    }
    // An empty or finished routine has no step to run. The handle returned has id 0, which matches
    // no task because nextId_ starts at 1.
    if (routine.done()) {
        return {};
    }
    // The first step may call Start again; emplace_back on a deque leaves references to existing
    // elements valid, so this one survives.
    Task& task = tasks_.emplace_back();
    task.id = nextId_++;
    task.owner = &owner;
    task.root = routine.Release();
    task.resumePoint = task.root;
    const CoroutineHandle handle{task.id};
    Resume(task);
    // Only the last slot can go without moving others, and not during a pass, where Run counts on
    // its indices. Other ended tasks wait for Compact.
    if (task.ended && !task.running && &task == &tasks_.back() && !inPass_) {
        tasks_.pop_back();
    }
    return handle;
}

void CoroutineScheduler::Stop(const Component& owner, CoroutineHandle handle) {
    for (Task& task : tasks_) {
        if (task.id == handle.id && task.owner == &owner) {
            End(task);
            return;
        }
    }
}

void CoroutineScheduler::StopAll(const Component& owner) {
    for (Task& task : tasks_) {
        if (task.owner == &owner) {
            End(task);
        }
    }
}

void CoroutineScheduler::Run() {
    inPass_ = true;
    // Routines started during the pass have run their first step already.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = tasks_[i];
        if (!task.ended && IsReady(task)) {
            Resume(task);
        }
    }
    inPass_ = false;
    Compact();
}

void CoroutineScheduler::Clear() {
    for (Task& task : tasks_) {
        End(task);
    }
    // During a pass Run is still indexing tasks_, and it compacts when it is done.
    if (!inPass_) {
        Compact();
    }
}

std::size_t CoroutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.ended; }));
}

bool CoroutineScheduler::IsReady(const Task& task) const {
    // Every wait lasts into a later frame, so even WaitForSeconds with 0 seconds resumes in the
    // next one at the earliest.
    if (Time::frameCount() <= task.suspendFrame) {
        return false;
    }
    switch (task.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            // A 0.1 s wait begun at time 2.0 has until = 2.1 and counts as over from 2.099999.
            return Time::timeAsDouble() >= task.until - kTimeTolerance;
        case WaitKind::SecondsRealtime:
            return Time::unscaledTimeAsDouble() >= task.until - kTimeTolerance;
        case WaitKind::Until:
            // An empty condition counts as met, so it costs one frame instead of waiting forever.
            return !task.condition || task.condition();
        case WaitKind::TweenEnd:
            return !task.tween.IsActive();
    }
    return true;
}

void CoroutineScheduler::Resume(Task& task) {
    // A routine may start another within its step. Without putting the outer task back afterwards,
    // its next wait would be recorded on the wrong task.
    Task* previous = current_;
    current_ = &task;
    task.running = true;
    task.kind = WaitKind::None;
    task.condition = nullptr;
    // Emptied first, so that a step which suspends without calling Suspend is recognised below by
    // its missing resume point.
    coro::coroutine_handle<> point = std::exchange(task.resumePoint, {});
    point.resume();
    task.running = false;
    current_ = previous;

    // The root can still be read if the step stopped its own routine, since End leaves the frame
    // of a running task alone.
    if (task.root.done()) {
        if (auto error = task.root.promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Coroutine ended by an exception: ") + e.what());
            } catch (...) {
                Log::Error("Coroutine ended by an unknown exception");
            }
        }
        End(task);
    } else if (!task.ended && !task.resumePoint) {
        Log::Error("Coroutine suspended on something the engine cannot resume; it is ended");
        End(task);
    } else if (task.ended) {
        // Stopped during its own step, when End could only mark it; now that it is suspended the
        // frame can go.
        ReleaseFrame(task);
    }
}

void CoroutineScheduler::End(Task& task) {
    task.ended = true;
    if (!task.running) {
        ReleaseFrame(task);
    }
}

void CoroutineScheduler::ReleaseFrame(Task& task) {
    // The slot may outlive the frame, so the condition and whatever it captured are dropped here
    // too.
    task.condition = nullptr;
    if (task.root) {
        // Destroying the root frame destroys the frames of the routines it awaits.
        std::exchange(task.root, {}).destroy();
    }
}

void CoroutineScheduler::Compact() {
    // An ended task that is still running is kept, as Resume has yet to release its frame. The
    // survivors keep their order, so routines resume in the order they were started.
    auto alive = std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const Task& t) { return t.ended && !t.running; });
    tasks_.erase(alive, tasks_.end());
}

void CoroutineScheduler::Suspend(coro::coroutine_handle<> waiting, WaitKind kind, double until) {
    if (current_ == nullptr) {
        Log::Error("A wait was awaited outside a started coroutine");
        return;
    }
    // This may be the handle of an inner awaited routine, not of the root. Resuming it is enough,
    // as its end continues the routine awaiting it.
    current_->resumePoint = waiting;
    current_->kind = kind;
    current_->until = until;
    current_->suspendFrame = Time::frameCount();
}

void CoroutineScheduler::SuspendUntil(coro::coroutine_handle<> waiting,
                                      std::function<bool()> condition) {
    Suspend(waiting, WaitKind::Until);
    // Suspend only logs when no task is running, so the test is repeated before storing the
    // condition.
    if (current_ != nullptr) {
        current_->condition = std::move(condition);
    }
}

void CoroutineScheduler::SuspendForTween(coro::coroutine_handle<> waiting, Tween tween) {
    Suspend(waiting, WaitKind::TweenEnd);
    if (current_ != nullptr) {
        current_->tween = tween;
    }
}

}  // namespace engine

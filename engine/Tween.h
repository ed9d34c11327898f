#pragma once

#include <cstdint>
#include <functional>

#include "engine/Action.h"
#include "engine/Ease.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class GameObject;
class Transform;

/// How a tween with several loops goes on after each loop.
enum class LoopType {
    Restart,      ///< back to the start value
    Yoyo,         ///< back and forth
    Incremental,  ///< each loop continues from the end of the last by the same change
};

/// How a rotation tween travels.
enum class RotateMode {
    Fast,           ///< the shortest way to the end rotation
    FastBeyond360,  ///< through the Euler angles as given (turns of 360 degrees and more)
};

/// A handle to a running tween. The tween starts on the next tween pass (after the delay),
/// reading its start value then, and advances once per frame after the coroutines. A tween
/// whose target object is destroyed is killed without callbacks. The handle is a plain id:
/// safe to keep, copy and call after the tween ended (calls then do nothing).
/// Setters chain: Tween::Move(t, to, 0.3f).SetEase(Ease::OutBack).OnComplete(fn).
class Tween {
public:
    Tween() = default;

    static Tween Move(Transform& target, const Vector3& to, float duration);
    static Tween LocalMove(Transform& target, const Vector3& to, float duration);
    static Tween Scale(Transform& target, const Vector3& to, float duration);
    static Tween Scale(Transform& target, float to, float duration);
    static Tween LocalRotate(Transform& target, const Vector3& eulerTo, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& target, const Quaternion& to, float duration);
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
    /// Rounds to the nearest integer (halves away from zero).
    static Tween Int(std::function<int()> getter, std::function<void(int)> setter, int to,
                     float duration);

    /// Kills every tween linked to the object (Transform tweens are linked automatically).
    static int KillAll(const GameObject& target, bool complete = false);
    /// Number of tweens running or waiting, for tests.
    static int ActiveCount();

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    /// `loops` < 0 loops forever; 0 and 1 mean one run.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Advances by unscaled time (not affected by Time::timeScale).
    Tween SetUnscaled(bool unscaled = true) const;
    /// Kills the tween silently once `target` is destroyed.
    Tween SetLink(GameObject& target) const;
    /// Called once, after the last loop (or by Kill(true)).
    Tween OnComplete(Action callback) const;
    /// Called after each step that changed the value.
    Tween OnUpdate(Action callback) const;

    /// Running or waiting for its delay.
    bool IsActive() const;
    /// Ends the tween; with `complete` it first jumps to the end value and calls OnComplete.
    void Kill(bool complete = false) const;

    std::uint64_t id() const { return id_; }
    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    explicit Tween(std::uint64_t id) : id_(id) {}

    std::uint64_t id_ = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/BlockPool.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"

namespace engine {

/// Runs the tweens once per frame, in creation order. Internal to the engine: game code uses
/// the Tween handle. Each tween steps like a small state machine that consumes the frame's time
/// and carries the time left over at a loop's end into the next loop.
class TweenSystem {
public:
    enum class Kind { Position, LocalPosition, Scale, LocalEuler, LocalRotation, Float, Int };

    struct State {
        std::uint64_t id = 0;
        Kind kind = Kind::Float;
        bool alive = true;
        bool started = false;
        bool backward = false;
        bool unscaled = false;
        bool linked = false;
        Ref<GameObject> link;
        Transform* transform = nullptr;  // valid while `link` is alive
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<int()> getInt;
        std::function<void(int)> setInt;
        Vector3 from;
        Vector3 to;
        Quaternion fromRotation;
        Quaternion toRotation;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        int loops = 1;
        int loopsDone = 0;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        Action onComplete;
        Action onUpdate;
    };

    TweenSystem() = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    Tween Add(State state);
    /// The state of a live tween, or null.
    State* Find(std::uint64_t id);
    void Kill(std::uint64_t id, bool complete);
    int KillLinked(const GameObject& target, bool complete);
    int ActiveCount() const;
    /// The tween pass of a frame.
    void Step(float scaledDelta, float unscaledDelta);
    void Clear();

    static TweenSystem& Current();

private:
    void Advance(State& s, float delta);
    static void CaptureStart(State& s);
    static void Apply(State& s, float fraction);
    static bool TargetGone(const State& s) { return s.linked && !s.link; }
    void Finish(State& s);
    void Compact();

    // Pooled: a deque takes a block for every tween or two.
    std::deque<State, PoolAllocator<State>> tweens_;
    std::uint64_t nextId_ = 1;
    bool inStep_ = false;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "gui/Geometry.h"

namespace gui {

class GObject;

/// The current value of a UI tween (x alone for a single value).
struct TweenValue {
    float x = 0.0f;
    float y = 0.0f;
};

/// Handle of one UI tween; a plain id, safe to keep and call after the tween ended.
/// Setters chain: obj.TweenMoveY(1477, 1).SetIgnoreEngineTimeScale(true).OnComplete(fn).
class GTweener {
public:
    GTweener() = default;
    explicit GTweener(std::uint64_t id) : id_(id) {}

    GTweener SetEase(engine::Ease ease) const;
    GTweener SetDelay(float seconds) const;
    /// Runs on unscaled time.
    GTweener SetIgnoreEngineTimeScale(bool ignore = true) const;
    GTweener OnUpdate(std::function<void(const TweenValue&)> callback) const;
    /// Called once at the end (or by Kill(true)); never for a tween whose target went away.
    GTweener OnComplete(std::function<void()> callback) const;

    bool IsActive() const;
    /// Ends the tween; with `complete` it first jumps to the end value and completes.
    void Kill(bool complete = false) const;

    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

/// The UI toolkit's own tweens. They advance in GRoot's frame update (scaled time unless told
/// otherwise, default ease OutQuad) and a tween of an object dies silently with the object.
class GTween {
public:
    using Apply = std::function<void(GObject&, const TweenValue&)>;

    static GTweener To(float start, float end, float duration);
    static GTweener To(Vec2 start, Vec2 end, float duration);
    /// A tween that sets `apply` on `target` each step and stops once the target is gone.
    static GTweener ToTarget(const std::shared_ptr<GObject>& target, TweenValue start,
                             TweenValue end, float duration, Apply apply);

    /// Kills every tween of the object.
    static void Kill(const GObject& target, bool complete = false);
    static bool IsTweening(const GObject& target);

    /// One step of every tween; GRoot calls it once a frame.
    static void Update(float deltaTime, float unscaledDeltaTime);
    static int ActiveCount();
    /// Drops every tween without callbacks (tests, resets).
    static void Clear();
};

}  // namespace gui

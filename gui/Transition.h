#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ease.h"
#include "gui/Geometry.h"

namespace gui {

class GComponent;
class GObject;

/// The property a transition keyframe animates.
enum class TransitionProperty { XY, Size, Scale, Rotation, Alpha, Visible, Color, Text };

/// One keyframe: at `time` the target's property goes from `from` (or its value then) to `to`
/// over `duration`; a duration of 0 sets it at once. Numbers use x (and y for pairs).
struct TransitionItem {
    float time = 0.0f;
    std::string target;  ///< a child's name; empty for the owner itself
    TransitionProperty property = TransitionProperty::XY;
    float duration = 0.0f;
    engine::Ease ease = engine::Ease::OutQuad;
    std::optional<Vec2> from;
    Vec2 to;
    bool visible = true;
    Color color;
    std::string text;
};

/// A named keyframed animation of a component's children, with labels on its timeline. Played
/// in GRoot's frame update; a hook set on a label runs once each time play passes that label.
class Transition {
public:
    Transition(GComponent& owner, std::string name);
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    const std::string& name() const { return name_; }
    GComponent& owner() const { return owner_; }

    void AddItem(TransitionItem item);
    const std::vector<TransitionItem>& items() const { return items_; }
    void AddLabel(std::string label, float time);
    bool HasLabel(std::string_view label) const;
    /// End of the last keyframe or label.
    float totalDuration() const;

    /// Plays by itself each time the owner comes on stage.
    void SetAutoPlay(bool autoPlay, int times = 1, float delay = 0.0f);
    bool autoPlay() const { return autoPlay_; }

    /// `times` < 0 repeats until stopped. A running play is restarted.
    void Play(std::function<void()> onComplete = nullptr, int times = 1, float delay = 0.0f);
    /// With `setToComplete` every keyframe jumps to its end value; with `processCallback` the
    /// completion callback runs.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool playing() const { return playing_; }

    /// Runs `callback` when play reaches the label; an unknown label is logged and ignored.
    void SetHook(std::string_view label, std::function<void()> callback);
    void ClearHooks();
    /// Runs on unscaled time.
    void SetIgnoreEngineTimeScale(bool ignore) { unscaled_ = ignore; }

    /// Advances every playing transition; GRoot calls it once a frame.
    static void UpdateAll(float deltaTime, float unscaledDeltaTime);

private:
    struct Label {
        std::string name;
        float time;
        std::function<void()> hook;
    };

    void Advance(float dt);
    void StartLoop();
    void ApplyAt(float elapsed);
    GObject* Target(const TransitionItem& item) const;
    void Finish(bool processCallback);

    GComponent& owner_;
    std::string name_;
    std::vector<TransitionItem> items_;
    std::vector<Vec2> startValues_;
    std::vector<bool> started_;
    std::vector<Label> labels_;
    std::vector<bool> labelFired_;
    bool autoPlay_ = false;
    int autoPlayTimes_ = 1;
    float autoPlayDelay_ = 0.0f;
    bool playing_ = false;
    bool unscaled_ = false;
    int timesLeft_ = 0;
    int generation_ = 0;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    std::function<void()> onComplete_;
    std::uint64_t id_;
    std::shared_ptr<bool> alive_;
};

}  // namespace gui

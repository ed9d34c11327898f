#pragma once

#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

/// The pointer state of one frame, built from queued events by Advance(). A press and its
/// release never land in the same frame: the events from the release on wait for the next
/// frame, so every press is seen down, then up. Main thread only.
class InputState {
public:
    static constexpr int kMouseButtons = 3;

    /// Queues an event for the next Advance().
    void Push(const InputEvent& event);
    /// Starts a new frame: ends last frame's finished touches and applies the queued events.
    void Advance();
    /// Forgets every event, touch and button.
    void Clear();

    const Vector3& mousePosition() const { return mousePosition_; }
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at `index` (0 .. touchCount()-1); a default Touch outside that range.
    Touch GetTouch(int index) const;

    /// Off: only the first finger down is followed, later fingers are ignored until it lifts.
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    size_t pendingEvents() const { return pending_.size(); }

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    /// Applies one event; answers false when it must wait for the next frame.
    bool Apply(const InputEvent& event);
    bool ApplyMouse(const InputEvent& event);
    bool ApplyTouch(const InputEvent& event);
    Touch* FindTouch(int fingerId);
    bool SetButton(int button, bool pressed);

    std::deque<InputEvent> pending_;
    std::array<Button, kMouseButtons> buttons_{};
    std::vector<Touch> touches_;
    /// Fingers whose phase already changed from or to "down" this frame.
    std::vector<int> fingersChanged_;
    Vector3 mousePosition_{};
    bool multiTouchEnabled_ = true;
};

}  // namespace engine

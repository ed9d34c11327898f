#pragma once

#include <memory>

#include "framework/TimerManager.h"
#include "gui/Geometry.h"
#include "ui/FWindow.h"

namespace gui {
class GObject;
}

namespace Vyx {

/// Points at the bomb or magnet button the first time a free power-up is given. In guide mode
/// 1 it blocks launching until the button is tapped; in mode 2 it closes itself after 5 s.
class GuideWindow : public FWindow {
public:
    /// While true the cube field refuses to launch.
    static inline bool IsGuiding = false;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kSelfCloseSeconds = 5.0f;

    gui::GObject* handObject() const { return hand.get(); }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    void CloseGuide();
    gui::Vec2 TargetPoint() const;

    gui::GObject* _mask = nullptr;
    // Lives on the UI root (drawn over the window), so the window disposes it itself.
    std::shared_ptr<gui::GObject> hand;
    TimerHandle timer;
    bool subscribed_ = false;
};

}  // namespace Vyx

#pragma once

#include <functional>

#include "framework/TimerManager.h"
#include "ui/FWindow.h"

namespace gui {
class GButton;
class GComponent;
class GProgressBar;
}  // namespace gui

namespace Vyx::UI::Loading {

/// The first screen of every launch: a progress bar over a fixed time, the privacy and terms
/// links and the agreement tick box. Closes once the bar is full and the box is ticked.
class LoadingWindow : public FWindow {
public:
    /// Set by start-up; run once when loading has completed.
    std::function<void()> onLoadingCompleted;

    void UpdateSilder(float pro);
    void OnOverTime();
    /// Closes the window, clears the first-launch flag and reports completion; at most once.
    void OnLoadingClose();

protected:
    void OnInit() override;
    void OnHide() override;
    void OnUpdate() override;

private:
    void ClickAgree();
    void Complete();

    gui::GButton* agreeBtn = nullptr;
    gui::GProgressBar* progress = nullptr;
    gui::GComponent* btnParent = nullptr;
    bool isAgree = true;
    bool begin = false;
    float second = 3.0f;
    bool isCompleted = false;
    float value = 0.0f;
    float sec = 0.0f;
    bool isFirstLaunch = false;
    bool closed = false;
    TimerHandle completeTimer;
};

}  // namespace Vyx::UI::Loading

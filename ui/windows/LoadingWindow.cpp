/*
 * Fills the loading bar frame by frame and closes the window once loading has ended and the player
 * agrees. OnUpdate ends loading either through a full bar, which waits briefly on a timer, or
 * through the time limit; both paths meet in Complete. Without agreement Complete opens the
 * consent prompt, and accepting there or ticking the box afterwards leads to OnLoadingClose. That
 * method may destroy the window, so callers do nothing with members after it.
 */
#include "ui/windows/LoadingWindow.h"

#include <memory>
#include <utility>

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/BoundAction.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GProgressBar.h"
#include "ui/FGUIExt.h"
#include "ui/WinFty.h"
#include "ui/windows/LoadingTipWindow.h"
#include "ui/windows/WindowServices.h"

namespace Vyx::UI::Loading {

namespace {

// Each value is both the time limit and the divisor that sets the normal speed of the bar.
constexpr float kFirstLaunchSeconds = 5.0f;
constexpr float kLaterLaunchSeconds = 3.0f;
/// Pause between a full bar and closing, so the full bar is seen.
constexpr float kCompleteDelay = 0.1f;

void SelectPage(gui::GComponent* owner, const char* controller, const char* page) {
    if (owner == nullptr) {
        return;
    }
    if (gui::Controller* ctl = owner->GetController(controller)) {
        ctl->SetSelectedPage(page);
    } else {
        engine::Log::Error(std::string("LoadingWindow: controller ") + controller + " is missing");
    }
}

std::weak_ptr<LoadingWindow> WeakSelf(LoadingWindow& window) {
    return std::static_pointer_cast<LoadingWindow>(window.shared_from_this());
}

}  // namespace

void LoadingWindow::OnInit() {
    FWindow::OnInit();
    // Read once and kept, because OnLoadingClose clears the stored flag. Quitting before that
    // point leaves the next launch a first one.
    isFirstLaunch = GameData::Instance().IsFirstLogin();
    second = isFirstLaunch ? kFirstLaunchSeconds : kLaterLaunchSeconds;
    btnParent = FGUIExt::GetComponet<gui::GComponent>(this, "mTextBtnNode");
    SelectPage(this, "platform", Services::IsIos() ? "ios" : "android");
    SelectPage(this, "isFirstOpen", isFirstLaunch ? "yes" : "no");
    SelectPage(btnParent, "tab", isFirstLaunch ? "no" : "yes");
    FGUIExt::AddButtonListener(this, "mTextBtnNode/policyBtn",
                               [] { Services::Jump2PrivacyCenter(); });
    FGUIExt::AddButtonListener(this, "mTextBtnNode/termsBtn",
                               [] { Services::Jump2TermsUseCenter(); });
    progress = FGUIExt::GetComponet<gui::GProgressBar>(this, "m_proBar");
    if (progress != nullptr) {
        progress->SetValue(0);
    }
    agreeBtn = FGUIExt::GetComponet<gui::GButton>(this, "mTextBtnNode/m_btn");
    FGUIExt::AddButtonListener(this, "mTextBtnNode/m_btn", [this] { ClickAgree(); });
    begin = true;
    Services::Statics("s_load");
}

void LoadingWindow::OnHide() {
    FWindow::OnHide();
    begin = false;
    // Hiding during the short delay cancels the pending Complete.
    TimerManager::ReleaseTimer(completeTimer);
    completeTimer.reset();
}

void LoadingWindow::OnUpdate() {
    FWindow::OnUpdate();
    if (!begin) {
        return;
    }
    if (sec >= second) {
        // Cleared before the call, since OnOverTime can close and destroy the window.
        begin = false;
        OnOverTime();
        return;
    }
    const float step = engine::Time::deltaTime();
    sec += step;
    // On a first launch the bar runs at full speed once the SDK has what it needs.
    const bool fast = isFirstLaunch && Services::IsLoadingReady();
    // On a first launch a frame of 0.02 s normally adds 0.02 / 5 = 0.004, but 0.02 at full speed.
    // If the SDK is ready after 2 s, the bar stands at 0.4 and needs another 0.6 s, ending at
    // about 2.6 s instead of 5.
    value += fast ? step : step / second;
    UpdateSilder(value);
}

void LoadingWindow::UpdateSilder(float pro) {
    if (progress != nullptr) {
        progress->SetValue(pro * 100.0f);
    }
    if (pro < 1.0f) {
        return;
    }
    begin = false;
    isCompleted = true;
    TimerManager::ReleaseTimer(completeTimer);
    completeTimer =
        TimerManager::CreateOnceTimer(kCompleteDelay, BindAction(WeakSelf(*this), [this] {
                                          // The timer is released before Complete, which may
                                          // destroy the window along with completeTimer.
                                          TimerManager::ReleaseTimer(completeTimer);
                                          completeTimer.reset();
                                          Complete();
                                      }));
    completeTimer->SetUpdate(UpdateType::Normal, false).Start();
}

void LoadingWindow::OnOverTime() {
    engine::Log::Info("OnOverTime");
    isCompleted = true;
    if (progress != nullptr) {
        progress->SetValue(100);
    }
    Complete();
}

void LoadingWindow::Complete() {
    if (isAgree) {
        OnLoadingClose();
        return;
    }
    // If no prompt opens, this window just stays; isCompleted is already set, so ticking the box
    // still closes it. The callback holds the window weakly and does nothing harmful if it has
    // gone first.
    auto* tip = dynamic_cast<LoadingTipWindow*>(WinFty::OpenLoadingTipWindow());
    if (tip != nullptr) {
        tip->onYesClick = BindAction(WeakSelf(*this), &LoadingWindow::OnLoadingClose);
    }
}

void LoadingWindow::ClickAgree() {
    isAgree = !isAgree;
    SelectPage(agreeBtn, "state", isAgree ? "ok" : "no");
    // Unticking after the bar is full must not count as agreeing.
    if (isCompleted && isAgree) {
        OnLoadingClose();
    }
}

void LoadingWindow::OnLoadingClose() {
    // The delay timer, the prompt and the tick box can each lead here; the flag lets only the
    // first one through.
    if (closed) {
        return;
    }
    closed = true;
    const std::function<void()> completed = std::move(onLoadingCompleted);
    Close();  // destroys this window: only locals from here on
    GameData::Instance().SetIsFirstLogin(false);
    if (completed) {
        completed();
    }
}

}  // namespace Vyx::UI::Loading

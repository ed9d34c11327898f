/*
 * Slides a mask and a hand from the centre of the screen to a target point and clears up after
 * them when the guide ends. OnInit creates the hand, OnShown subscribes to CloseGuide and starts
 * the movement, and OnHide undoes both. The guide mode from GameCfg decides whether launching is
 * blocked through the static IsGuiding or a timer closes the window.
 */
#include "ui/windows/GuideWindow.h"

#include <any>

#include "engine/Log.h"
#include "framework/CallBackFunc.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "framework/TimerManager.h"
#include "game/play/GameCfg.h"
#include "gui/Controller.h"
#include "gui/GRoot.h"
#include "gui/UIPackage.h"
#include "ui/FGUIExt.h"
#include "ui/windows/WindowCallbacks.h"

namespace Vyx {

namespace {

CallBackFunc CloseGuideListener(GuideWindow& window, void (GuideWindow::*handler)()) {
    // Held weakly: the bus skips the listener once the window is gone.
    auto self = std::static_pointer_cast<GuideWindow>(window.weak_from_this().lock());
    if (!self) {
        return {};
    }
    return CallBackFunc(std::weak_ptr<GuideWindow>(self), handler);
}

}  // namespace

void GuideWindow::OnInit() {
    FWindow::OnInit();
    _mask = FGUIExt::GetComponet(this, "_mask");
    hand = gui::UIPackage::CreateObject("Guide", "Hand");
    if (hand) {
        gui::GRoot::inst().AddChild(hand);
    }
    IsGuiding = GameCfg::GuideWay() == 1;
}

gui::Vec2 GuideWindow::TargetPoint() const {
    if (const auto* point = std::any_cast<gui::Vec2>(&userData)) {
        return *point;
    }
    // With the centre as fallback the movement starts and ends at the same point, so mask and hand
    // simply stay in the middle.
    engine::Log::Error("GuideWindow: opened without the button's position");
    const gui::GRoot& root = gui::GRoot::inst();
    return {root.width() / 2.0f, root.height() / 2.0f};
}

void GuideWindow::OnShown() {
    FWindow::OnShown();
    EventManager::AddListener(EventKey::CloseGuide,
                              CloseGuideListener(*this, &GuideWindow::CloseGuide));
    subscribed_ = true;

    const gui::GRoot& root = gui::GRoot::inst();
    const gui::Vec2 centre{root.width() / 2.0f, root.height() / 2.0f};
    const gui::Vec2 target = TargetPoint();
    for (gui::GObject* node : {_mask, hand.get()}) {
        if (node != nullptr) {
            node->SetXY(centre);
            node->TweenMove(target, kMoveSeconds);
        }
    }

    const int way = GameCfg::GuideWay();
    if (gui::Controller* c1 = GetController("c1")) {
        c1->SetSelectedIndex(way == 1 ? 0 : 1);
    }
    if (way == 2) {
        timer =
            TimerManager::CreateOnceTimer(kSelfCloseSeconds, BindWindow(this, [this] { Close(); }));
        timer->SetUpdate(UpdateType::Normal, true).Start();
    }
}

void GuideWindow::CloseGuide() {
    Close();
}

void GuideWindow::OnHide() {
    FWindow::OnHide();
    // The hand is a child of the root, not of this window, so closing the window alone would leave
    // it on screen.
    if (hand) {
        hand->Dispose();
        hand.reset();
    }
    if (timer) {
        TimerManager::ReleaseTimer(timer);
        timer.reset();
    }
    if (subscribed_) {
        // The listener is not stored; it is built again from the same window and method as in
        // OnShown, so the two places must name the same handler.
        if (const CallBackFunc listener = CloseGuideListener(*this, &GuideWindow::CloseGuide)) {
            EventManager::RemoveListener(EventKey::CloseGuide, listener);
        }
        subscribed_ = false;
    }
    // The flag is static and outlives the window; left true, it would keep launching blocked after
    // the guide.
    IsGuiding = false;
}

}  // namespace Vyx

/*
 * Connects a skin to its button in the list: controllers show its state, a click is passed to the
 * window, and the unlock animation runs from here. An animated unlock can end in two ways, by the
 * transition finishing or by the window closing, and unlockPending_ lets the first of them
 * complete it. The button is held weakly because the item can outlive it.
 */
#include "ui/windows/SkinItem.h"

#include <string>

#include "engine/Log.h"
#include "game/boot/SceneMgr.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/Transition.h"
#include "ui/windows/SkinUnlockWindow.h"
#include "ui/windows/WindowCallbacks.h"
#include "ui/windows/WindowServices.h"

namespace UI::Skin {

namespace {

void Select(gui::Controller* controller, const std::string& page) {
    if (controller != nullptr) {
        controller->SetSelectedPage(page);
    }
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

}  // namespace

void SkinItem::BindingData(gui::GButton& com, SkinUnlockWindow& window) {
    com_ = com.weak_from_this();
    _window = &window;
    _ctlUnlock = com.GetController("unlock");
    _ctlSeclect = com.GetController("seclect");
    _ctlSkin = com.GetController("Skin");
    _ctlCube = com.GetController("cube");
    if (_ctlUnlock == nullptr || _ctlSeclect == nullptr || _ctlSkin == nullptr ||
        _ctlCube == nullptr) {
        engine::Log::Error("SkinItem: the item lacks one of its controllers");
    }
    // Skin id 3 selects the page "skin_3". This is set once, as an item's skin is const;
    // RefreshData handles what can change.
    Select(_ctlSkin, "skin_" + std::to_string(skin.Id()));
    RefreshData();
    // The handler captures this item, so its address must not change; the window holds items
    // through unique_ptr, and a growing vector moves just the pointers.
    com.onClick().Add(Vyx::BindWindow(&window, [this] { OnClick(); }));
}

gui::GButton* SkinItem::Com() const {
    const auto com = com_.lock();
    return com ? com->asButton() : nullptr;
}

void SkinItem::RefreshData() {
    Select(_ctlUnlock, YesNo(skin.IsUnlock()));
    Select(_ctlSeclect, YesNo(skin.IsSelected()));
    Select(_ctlCube, skin.UnlockName());
}

void SkinItem::OnClick() {
    if (_window != nullptr) {
        _window->OnClickSkinItem(*this);
    }
}

void SkinItem::DoUnlock(std::function<void()> finishAction) {
    gui::GButton* com = Com();
    gui::Transition* unlock = com != nullptr ? com->GetTransition("unlock") : nullptr;
    unlockPending_ = true;
    auto finish = [this, finishAction = std::move(finishAction)] {
        // If FinishPendingUnlock came first, a late end of the transition must not unlock and load
        // the scene again.
        if (!unlockPending_) {
            return;
        }
        CompleteUnlock();
        if (finishAction) {
            finishAction();
        }
    };
    if (unlock == nullptr) {
        engine::Log::Error("SkinItem: the item has no transition \"unlock\"");
        // Here the unlock completes before DoUnlock returns, so a caller must set its own state
        // before calling.
        finish();
        return;
    }
    unlock->Play(Vyx::BindWindow(_window, std::move(finish)));
}

void SkinItem::FinishPendingUnlock() {
    if (unlockPending_) {
        CompleteUnlock();
    }
}

void SkinItem::CompleteUnlock() {
    unlockPending_ = false;
    skin.Unlock();
    Vyx::Services::Statics512("s_scene_unlock", skin.Id());
    skin.SelectSkin();
    if (Vyx::SceneMgr* scenes = Vyx::SceneMgr::Instance()) {
        scenes->LoadScene();
    }
}

}  // namespace UI::Skin

#pragma once

#include <functional>
#include <memory>

#include "data/Skin.h"

namespace gui {
class Controller;
class GButton;
class GObject;
}  // namespace gui

namespace UI::Skin {

class SkinUnlockWindow;

/// Binds one list item of the skin window to one skin.
class SkinItem {
public:
    explicit SkinItem(Skin skin) : skin(std::move(skin)) {}

    void BindingData(gui::GButton& com, SkinUnlockWindow& window);
    void RefreshData();
    bool IsSelected() const { return skin.IsSelected(); }
    void OnClick();
    /// Plays the "unlock" transition, then unlocks, selects and shows the skin and runs
    /// `finishAction`.
    void DoUnlock(std::function<void()> finishAction);
    /// Completes the skin's side of an unlock whose animation was cut short by the window
    /// closing, so a pressed unlock is never half done.
    void FinishPendingUnlock();

    /// The item's button, or null once the list is gone.
    gui::GButton* Com() const;
    bool unlockPending() const { return unlockPending_; }

    const Skin skin;

private:
    void CompleteUnlock();

    gui::Controller* _ctlUnlock = nullptr;
    gui::Controller* _ctlSeclect = nullptr;
    gui::Controller* _ctlSkin = nullptr;
    gui::Controller* _ctlCube = nullptr;
    std::weak_ptr<gui::GObject> com_;
    SkinUnlockWindow* _window = nullptr;  // the window owns its items
    bool unlockPending_ = false;
};

}  // namespace UI::Skin

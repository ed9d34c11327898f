/*
 * Fills a list with an item per skin and turns a click into a selection, an unlock or a tip.
 * OnShown builds the items and, when the number given to the window fits a skin that is ready,
 * starts that unlock itself. Animated unlocks run in SkinItem and come back through RefreshData,
 * which also lifts the block on closing. OnHide completes an unlock that closing cut short, so the
 * items must live until then.
 */
#include "ui/windows/SkinUnlockWindow.h"

#include <any>
#include <string>

#include "data/SkinMgr.h"
#include "engine/Log.h"
#include "game/boot/SceneMgr.h"
#include "game/play/Cube.h"
#include "gui/GButton.h"
#include "gui/GList.h"
#include "gui/Transition.h"
#include "tables/LocalizationCfg.h"
#include "ui/CmmTips.h"
#include "ui/FGUIExt.h"
#include "ui/windows/TextFormat.h"
#include "ui/windows/WindowCallbacks.h"
#include "ui/windows/WindowServices.h"

namespace UI::Skin {

namespace {

void LoadSelectedScene() {
    if (Vyx::SceneMgr* scenes = Vyx::SceneMgr::Instance()) {
        scenes->LoadScene();
    }
}

}  // namespace

void SkinUnlockWindow::OnInit() {
    FWindow::OnInit();
    _bg = Vyx::FGUIExt::GetComponet(this, "bg");
    _skinPage = Vyx::FGUIExt::GetComponet<gui::GComponent>(this, "page");
    _listNode = Vyx::FGUIExt::GetComponet<gui::GList>(this, "page/list");
    if (_bg != nullptr) {
        std::weak_ptr<gui::GObject> weak = weak_from_this();
        // This handler takes the event context and guards itself: the lock keeps the window alive
        // while DoClose runs, and a disposed window is left alone.
        _bg->onTouchEnd().Add([weak, this](gui::EventContext& context) {
            const auto alive = weak.lock();
            if (alive && !alive->isDisposed()) {
                DoClose(context);
            }
        });
    }
    Vyx::Services::Statics512("s_scene", SkinMgr::SkinId());
}

// The number must have been stored as an int: any_cast matches the exact type, so an empty value
// or a long gives 0, which OnShown takes as no skin to unlock.
int SkinUnlockWindow::OpenNumber() const {
    if (const int* number = std::any_cast<int>(&userData)) {
        return *number;
    }
    return 0;
}

void SkinUnlockWindow::OnShown() {
    FWindow::OnShown();
    const int number = OpenNumber();
    SkinItem* autoUnlock = nullptr;
    int selected = 0;
    int index = 0;
    for (const Skin& skin : SkinMgr::GetSkinList()) {
        gui::GObject* created =
            _listNode != nullptr ? _listNode->AddItemFromPool("ui://Skin/SkinItem") : nullptr;
        gui::GButton* com = created != nullptr ? created->asButton() : nullptr;
        auto& item = _items.emplace_back(std::make_unique<SkinItem>(skin));
        if (com != nullptr) {
            item->BindingData(*com, *this);
        } else {
            engine::Log::Error("SkinUnlockWindow: cannot create the item of skin " +
                               std::to_string(skin.Id()));
        }
        // Skins already unlocked or not yet ready are passed over. Should two skins match, the
        // later one wins, as a single pointer is kept.
        if (number != 0 && number == skin.UnlockNumber() && !skin.IsUnlock() && skin.CanUnLouck()) {
            autoUnlock = item.get();
        }
        if (skin.IsSelected()) {
            selected = index;
        }
        ++index;
    }
    if (_listNode != nullptr) {
        _listNode->AddItemFromPool("ui://Skin/NullItem");
        LocalizeTexts(*_listNode);  // the items came after the window's own texts
    }
    // Started after the loop because the unlock can finish at once, and its RefreshData must reach
    // all items. Otherwise the list scrolls to the selected skin; index 0 needs no scrolling.
    if (autoUnlock != nullptr) {
        AutoUnLock(*autoUnlock);
    } else if (selected > 0 && _listNode != nullptr) {
        _listNode->ScrollToView(selected, true);
    }
}

void SkinUnlockWindow::ScrollTo(const SkinItem& item) {
    if (_listNode == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].get() == &item) {
            _listNode->ScrollToView(static_cast<int>(i), true);
            return;
        }
    }
}

void SkinUnlockWindow::AutoUnLock(SkinItem& item) {
    ScrollTo(item);
    // Set before DoUnlock: if the item has no transition, RefreshData runs before DoUnlock
    // returns, and setting the flag afterwards would leave DoClose blocked.
    _isUnLocking = true;
    item.DoUnlock([this] { RefreshData(); });
}

void SkinUnlockWindow::RefreshData() {
    for (const auto& item : _items) {
        item->RefreshData();
    }
    _isUnLocking = false;
}

void SkinUnlockWindow::OnClickSkinItem(SkinItem& item) {
    const Skin& skin = item.skin;
    if (skin.IsUnlock()) {
        skin.SelectSkin();
        LoadSelectedScene();
        RefreshData();
        Vyx::Services::Statics512("c_scene", 1);
        return;
    }
    if (skin.CanUnLouck()) {
        Vyx::Services::Statics512("c_scene", 1);
        skin.Unlock();
        Vyx::Services::Statics512("s_scene_unlock", skin.Id());
        // Selecting and showing the scene happen in the item once its animation ends.
        item.DoUnlock([this] { RefreshData(); });
        return;
    }
    Vyx::Services::Statics512("c_scene", 2);
    ShowLockedTip(skin);
}

void SkinUnlockWindow::ShowLockedTip(const Skin& skin) const {
    const std::string first = Vyx::LocalizationCfg::GetValue(24);
    // A skin at MAX_UNLOCK_NUMBER gets text 24 alone; others get a second line, text 25 with the
    // cube name of their number filled in.
    if (skin.UnlockNumber() == Skin::MAX_UNLOCK_NUMBER) {
        Vyx::CmmTips::Show(first);
        return;
    }
    const std::string second = Vyx::FormatText(Vyx::LocalizationCfg::GetValue(25),
                                               Vyx::Cube::CubeNumber2Name(skin.UnlockNumber()));
    Vyx::CmmTips::Show(first + "\n" + second);
}

void SkinUnlockWindow::DoClose(gui::EventContext& /*context*/) {
    // _closing stays set from the first accepted touch, so further touches cannot play "out"
    // again. An unlock begun by a click does not set _isUnLocking, so the window may close over
    // it; OnHide then completes it.
    if (_isUnLocking || _closing || _skinPage == nullptr) {
        return;
    }
    gui::Transition* out = _skinPage->GetTransition("out");
    if (out == nullptr) {
        return;
    }
    _closing = true;
    out->Play(Vyx::BindWindow(this, [this] { Close(); }));
}

void SkinUnlockWindow::OnHide() {
    FWindow::OnHide();
    for (const auto& item : _items) {
        item->FinishPendingUnlock();
    }
}

}  // namespace UI::Skin

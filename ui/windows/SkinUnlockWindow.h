#pragma once

#include <memory>
#include <vector>

#include "gui/EventListener.h"
#include "ui/FWindow.h"
#include "ui/windows/SkinItem.h"

namespace gui {
class GComponent;
class GList;
class GObject;
}  // namespace gui

namespace UI::Skin {

/// Lists the skins of the player's set; unlocks and selects them, automatically for the
/// milestone it was opened for. Refuses to close while an automatic unlock plays.
class SkinUnlockWindow : public Vyx::FWindow {
public:
    void OnClickSkinItem(SkinItem& item);
    void AutoUnLock(SkinItem& item);
    void RefreshData();
    void DoClose(gui::EventContext& context);

    const std::vector<std::unique_ptr<SkinItem>>& items() const { return _items; }
    bool isUnLocking() const { return _isUnLocking; }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    int OpenNumber() const;
    void ShowLockedTip(const Skin& skin) const;
    void ScrollTo(const SkinItem& item);

    gui::GObject* _bg = nullptr;
    gui::GList* _listNode = nullptr;
    gui::GComponent* _skinPage = nullptr;
    std::vector<std::unique_ptr<SkinItem>> _items;
    bool _isUnLocking = false;
    bool _closing = false;
};

}  // namespace UI::Skin

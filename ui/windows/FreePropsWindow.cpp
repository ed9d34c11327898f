/*
 * Runs the offer of one free item for a rewarded ad. The page name arrives in userData and decides
 * everything after it: the page on display, the ad record used for reporting and loading, and
 * which count goes up when the ad pays out.
 */
#include "ui/windows/FreePropsWindow.h"

#include <any>

#include "data/GameData.h"
#include "engine/Log.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "ui/FGUIExt.h"
#include "ui/windows/PromisedReward.h"
#include "ui/windows/WindowCallbacks.h"
#include "ui/windows/WindowServices.h"

namespace Vyx::FreeProps {

void FreePropsWindow::OnInit() {
    FWindow::OnInit();
    _close = FGUIExt::GetComponet<gui::GButton>(this, "close");
    _getItem = FGUIExt::GetComponet<gui::GButton>(this, "btnGetItem");
}

void FreePropsWindow::InitLocalization() {
    // Only a std::string matches here; a plain character pointer in userData would leave _page as
    // it was.
    if (const auto* page = std::any_cast<std::string>(&userData)) {
        _page = *page;
    }
    if (gui::Controller* pageCtl = GetController("page")) {
        if (pageCtl->HasPage(_page)) {
            pageCtl->SetSelectedPage(_page);
        } else {
            engine::Log::Error("FreePropsWindow: unknown page \"" + _page + "\"");
        }
    }
    // Set, not added: the toolkit keeps the handlers of a window shown again.
    if (_getItem != nullptr) {
        _getItem->onClick().Set(
            [cb = BindWindow(this, &FreePropsWindow::ShowAd)](gui::EventContext&) { cb(); });
    }
    if (_close != nullptr) {
        _close->onClick().Set(
            [cb = BindWindow(this, [this] { Close(); })](gui::EventContext&) { cb(); });
    }
    Services::LoadRewardAd(AdPos::Reward);
    if (const auto record = Record()) {
        Services::AdPageShow(AdPos::Reward, *record);
    }
}

// An unknown page has no record, and without one the page view is not reported and ShowAd returns
// before asking for an ad.
std::optional<std::string_view> FreePropsWindow::Record() const {
    if (_page == PageBomb) {
        return AdRecord::AD_FREE_BOMB;
    }
    if (_page == PageMagnet) {
        return AdRecord::AD_FREE_MAGNET;
    }
    return std::nullopt;
}

void FreePropsWindow::ShowAd() {
    const auto record = Record();
    if (!record) {
        return;
    }
    // The button may be pressed again, for instance after an ad that did not pay out, but the
    // click is reported once for this window object.
    if (!_hadClick) {
        _hadClick = true;
        Services::AdPageClick(AdPos::Reward, *record);
    }
    const bool bomb = _page == PageBomb;
    // Captures the choice by value and not the window, because the reward may arrive when the
    // window no longer exists. The counts are read when the reward is granted, so changes made
    // during the ad are kept.
    auto grant = [bomb] {
        GameData& data = GameData::Instance();
        if (bomb) {
            data.SetBombCount(SaturatedAdd(data.BombCount(), 1));
        } else {
            data.SetMagentCount(SaturatedAdd(data.MagentCount(), 1));
        }
    };
    Services::Load2ShowRewardAd(AdPos::Reward, *record,
                                PromisedReward(this, _rewarded, grant, &FreePropsWindow::Close));
}

}  // namespace Vyx::FreeProps

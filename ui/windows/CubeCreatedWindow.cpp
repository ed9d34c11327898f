/*
 * Presents a new cube with one of two offers: the way to the skin window for certain first-time
 * numbers, otherwise a bomb or magnet power-up, one for declining or two for a watched ad. OnInit
 * looks up the elements, OnShown reads the opening data and picks the offer, and the click
 * handlers grant and close. OnHide then destroys the model and decides whether an ad follows. The
 * handlers share *_given, the number of power-ups handed out, and the flags _clickNo and
 * _hasReward, which OnHide reads.
 */
#include "ui/windows/CubeCreatedWindow.h"

#include <any>
#include <array>

#include "data/GameData.h"
#include "engine/Log.h"
#include "game/play/Cube.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GGraph.h"
#include "gui/GLabel.h"
#include "gui/Transition.h"
#include "tables/CubeTipSettings.h"
#include "ui/FGUIExt.h"
#include "ui/WinFty.h"
#include "ui/windows/EvaluateWindow.h"
#include "ui/windows/PromisedReward.h"
#include "ui/windows/WindowCallbacks.h"
#include "ui/windows/WindowServices.h"

namespace Vyx::CubeCreate {

namespace {

bool IsSkinNumber(int number) {
    return number == 2048 || number == 32768 || number == 524288;
}

void AddPowerUp(bool bomb, int count) {
    GameData& data = GameData::Instance();
    if (bomb) {
        data.SetBombCount(SaturatedAdd(data.BombCount(), count));
    } else {
        data.SetMagentCount(SaturatedAdd(data.MagentCount(), count));
    }
}

}  // namespace

void CubeCreatedWindow::OnInit() {
    FWindow::OnInit();
    _btnYes = FGUIExt::GetComponet<gui::GButton>(this, "bntYes");
    _bntNo = FGUIExt::GetComponet<gui::GButton>(this, "bntNo");
    _cubeName = FGUIExt::GetComponet(this, "cube_name");
    _typeCtl = GetController("type");
    // Stays null when the button is missing; SelectType tests for that.
    _yesTypeCtl = _btnYes != nullptr ? _btnYes->GetController("type") : nullptr;
    _tipsCtl = GetController("tip");
    _graph = FGUIExt::GetComponet<gui::GGraph>(this, "modelRoot");
    _tipsLabel = FGUIExt::GetComponet<gui::GLabel>(this, "tips");

    FGUIExt::AddButtonListener(this, "bntYes", BindWindow(this, &CubeCreatedWindow::OnClickYes));
    FGUIExt::AddButtonListener(this, "bntNo", BindWindow(this, &CubeCreatedWindow::OnClickNo));
    if (_bntNo == nullptr) {
        return;
    }
    // Declining becomes possible only once the button has come in.
    _bntNo->SetEnabled(false);
    if (gui::Transition* come = _bntNo->GetTransition("come")) {
        come->SetHook("complete", BindWindow(this, &CubeCreatedWindow::OnNoReady));
    } else {
        engine::Log::Error("CubeCreatedWindow: bntNo has no transition \"come\"");
    }
}

void CubeCreatedWindow::OnNoReady() {
    _bntNo->SetEnabled(true);
    _canClickNo = true;
}

void CubeCreatedWindow::OnShown() {
    FWindow::OnShown();
    // Has to come before the steps below: the name, the offer, the model and the tip all depend on
    // the number or the flag read here.
    ReadOpeningData();
    if (_cubeName != nullptr) {
        _cubeName->SetText(Cube::CubeNumber2Name(_cubeNumber));
    }
    // A first 2048 offers the skin; a later 2048, with _isFrist false, gets the power-up offer
    // instead.
    if (_isFrist && IsSkinNumber(_cubeNumber)) {
        _isUnlockSkin = true;
        SelectType("unlock_skin");
    } else {
        ShowPowerUpOffer();
    }
    ShowCubeMode();
    ShowTips();
}

void CubeCreatedWindow::ReadOpeningData() {
    // The pointer form of any_cast gives null for empty data or another type, where the value form
    // would throw.
    const auto* data = std::any_cast<std::array<int, 2>>(&userData);
    if (data == nullptr) {
        engine::Log::Error("CubeCreatedWindow: opened without its cube number");
        return;
    }
    _cubeNumber = (*data)[0];
    _isFrist = (*data)[1] == 1;
}

void CubeCreatedWindow::ShowPowerUpOffer() {
    GameData& data = GameData::Instance();
    const bool lastWasBomb = data.isLastRewardBomb();
    // The offers alternate: after a bomb, _isBmob becomes false, the magnet page is shown and
    // false is stored, so the next window offers a bomb.
    _isBmob = !lastWasBomb;
    SelectType(lastWasBomb ? "magnet" : "bomb");
    // Stored in the record, so the next window offers the other one even after a restart.
    data.SetIsLastRewardBomb(!lastWasBomb);
    Services::LoadRewardAd(AdPos::Reward);
    Services::AdPageShow(AdPos::Reward, AdRecord::AD_REWARD_DOUABLE);
    Services::LoadAd(AdPos::Full);
}

void CubeCreatedWindow::SelectType(const char* page) {
    if (_typeCtl != nullptr) {
        _typeCtl->SetSelectedPage(page);
    }
    if (_yesTypeCtl != nullptr) {
        _yesTypeCtl->SetSelectedPage(page);
    }
}

void CubeCreatedWindow::ShowCubeMode() {
    if (_isUnlockSkin) {
        _model.Show(_graph, _cubeNumber, 250.0f, engine::Vector3{0.0f, 0.0f, 0.0f});
    } else {
        _model.Show(_graph, _cubeNumber, 130.0f, engine::Vector3{45.0f, -6.0f, 0.0f});
    }
}

void CubeCreatedWindow::ShowTips() {
    std::string text;
    for (const auto& row : AppSettings::CubeTipSettings::GetAll()) {
        // The first row with this number decides, and an empty text in it counts as no tip.
        if (row.Number == _cubeNumber) {
            text = row.Tips.Data();
            break;
        }
    }
    const bool found = !text.empty();
    if (_tipsCtl != nullptr) {
        _tipsCtl->SetSelectedPage(found ? "yes" : "no");
    }
    if (found && _tipsLabel != nullptr) {
        _tipsLabel->SetTitle(text);
    }
}

void CubeCreatedWindow::OnClickYes() {
    if (_isUnlockSkin) {
        const int number = _cubeNumber;
        WinFty::OpenUnlockSkinWindow(number);
        // _clickNo is not set on this path, so OnHide does not follow with the full-screen ad.
        Close();
        return;
    }
    // Repeated clicks are reported as one, though each still asks for the ad.
    if (!_hadClick) {
        _hadClick = true;
        Services::AdPageClick(AdPos::Reward, AdRecord::AD_REWARD_DOUABLE);
    }
    // Two of the offered power-up in all for the watched ad, once per window.
    auto grant = [bomb = _isBmob, given = _given] {
        // Tops the total up to two: with *given at 0 it adds 2, after a decline has set it to 1 it
        // adds 1, and once it is 2 a further call adds 0.
        AddPowerUp(bomb, 2 - *given);
        *given = 2;
    };
    Services::Load2ShowRewardAd(
        AdPos::Reward, AdRecord::AD_REWARD_DOUABLE,
        PromisedReward(this, _adPaid, grant, &CubeCreatedWindow::OnAdReward));
}

void CubeCreatedWindow::OnAdReward() {
    // Set before Close, because OnHide reads it to hold back the full-screen ad.
    _hasReward = true;
    Close();
}

void CubeCreatedWindow::OnClickNo() {
    // Declining counts once, only after the button has come in, and not after the ad's reward.
    if (!_canClickNo || _clickNo || _hasReward) {
        return;
    }
    AddPowerUp(_isBmob, 1);
    *_given = 1;
    // Has to be set before Close, since OnHide runs during it and shows the full-screen ad only
    // after a decline.
    _clickNo = true;
    Close();
}

void CubeCreatedWindow::OnHide() {
    // The base call runs CloseCallback and clears userData; _cubeNumber was copied out at showing,
    // so it can still be used below.
    FWindow::OnHide();
    _model.Destroy();
    // Asked at each hiding, not only after a decline, so it stays outside the condition below. A
    // true result holds back the ad.
    const bool ratingOpened = UI::Evaluate::EvaluateWindow::checkShow(_cubeNumber);
    if (_clickNo && !ratingOpened && !_hasReward) {
        Services::ShowAd(AdPos::Full, AdRecord::AD_CUBE_CREATED);
    }
}

}  // namespace Vyx::CubeCreate

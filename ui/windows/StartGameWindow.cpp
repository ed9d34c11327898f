/*
 * Offers a head start in return for a rewarded ad, or a plain new game. OnInit asks for the ad
 * ahead of the click, and OnShown fills the title, the name and the cube model from one number so
 * that they agree. Both answers end in Restart, with 2 after the ad and 1 after a refusal, and
 * _done lets just one of them through.
 */
#include "ui/windows/StartGameWindow.h"

#include <string>

#include "data/GameData.h"
#include "engine/Log.h"
#include "game/play/Cube.h"
#include "game/play/CubeMgr.h"
#include "gui/GButton.h"
#include "gui/GGraph.h"
#include "tables/LocalizationCfg.h"
#include "ui/FGUIExt.h"
#include "ui/windows/TextFormat.h"
#include "ui/windows/WindowCallbacks.h"
#include "ui/windows/WindowServices.h"

namespace Vyx::StartGame {

// A largest cube of 2048 gives 1024. For 1048576 the half is 524288, so the quarter, 262144, is
// offered instead.
int StartGameWindow::OfferedNumber() {
    const int largest = GameData::Instance().UnLockCubeNumber();
    const int half = largest / 2;
    return half == 524288 ? largest / 4 : half;
}

void StartGameWindow::OnInit() {
    FWindow::OnInit();
    _btnYes = FGUIExt::GetComponet<gui::GButton>(this, "btnYes");
    _btnNo = FGUIExt::GetComponet<gui::GButton>(this, "btnNo");
    _title = FGUIExt::GetComponet(this, "title");
    _cubName = FGUIExt::GetComponet(this, "cube_name");
    _graph = FGUIExt::GetComponet<gui::GGraph>(this, "modelRoot");
    FGUIExt::AddButtonListener(this, "btnYes", BindWindow(this, &StartGameWindow::OnClickYes));
    FGUIExt::AddButtonListener(this, "btnNo", BindWindow(this, &StartGameWindow::OnClickNo));
    Services::LoadRewardAd(AdPos::Reward);
    Services::AdPageShow(AdPos::Reward, AdRecord::AD_START_GAME_MATRIX);
}

void StartGameWindow::OnShown() {
    FWindow::OnShown();
    const int number = OfferedNumber();
    const std::string name = Cube::CubeNumber2Name(number);
    if (_title != nullptr) {
        _title->SetText(FormatText(LocalizationCfg::GetValue(33), name));
    }
    if (_cubName != nullptr) {
        _cubName->SetText(name);
    }
    _model.Show(_graph, number, 250.0f, std::nullopt);
}

void StartGameWindow::OnHide() {
    FWindow::OnHide();
    _model.Destroy();
}

// _done stays unset here, as the click alone earns nothing: the game starts when OnAdReward is
// called, and until then btnNo still works.
void StartGameWindow::OnClickYes() {
    Services::AdPageClick(AdPos::Reward, AdRecord::AD_START_GAME_MATRIX);
    Services::Load2ShowRewardAd(AdPos::Reward, AdRecord::AD_START_GAME_MATRIX,
                                BindWindow(this, &StartGameWindow::OnAdReward));
}

void StartGameWindow::OnAdReward() {
    // A second report of the same reward must not start a second game.
    if (_done) {
        return;
    }
    _done = true;
    Restart(2);
    Close();
}

void StartGameWindow::OnClickNo() {
    if (_done) {
        return;
    }
    // The same flag guards OnAdReward, so a reward reported after this does not start another
    // game.
    _done = true;
    Restart(1);
    Close();
}

void StartGameWindow::Restart(int matrixType) {
    if (CubeMgr* field = CubeMgr::Instance()) {
        field->Restart(matrixType);
    } else {
        engine::Log::Error("StartGameWindow: no cube field to restart");
    }
}

}  // namespace Vyx::StartGame

#include "ui/windows/GameOverWindow.h"

#include <cmath>
#include <string>

#include "data/GameData.h"
#include "engine/Component.h"
#include "engine/Prefabs.h"
#include "game/play/CubeMgr.h"
#include "gui/GGraph.h"
#include "gui/GTextField.h"
#include "gui/GoWrapper.h"
#include "tables/LocalizationCfg.h"
#include "ui/FGUIExt.h"
#include "ui/FUIMgr.h"
#include "ui/WinFty.h"
#include "ui/windows/WindowServices.h"

namespace Vyx {

namespace {

constexpr int kScoreTitleText = 1;
constexpr int kBestTitleText = 2;
constexpr int kNoThanksText = 3;
constexpr int kContinueText = 4;
constexpr float kScollSeconds = 1.0f;
/// From this largest cube on, giving up first offers the start-game window.
constexpr int kStartGameOfferNumber = 2048;

void ShowText(gui::GTextField* field, const std::string& text) {
    if (field != nullptr) {
        field->SetText(text);
    }
}

}  // namespace

void GameOverWindow::OnInit() {
    FWindow::OnInit();
    scoreTitle = FGUIExt::GetComponet<gui::GTextField>(this, "your/title");
    _yourScore = FGUIExt::GetComponet<gui::GTextField>(this, "your/score");
    bScoreTitle = FGUIExt::GetComponet<gui::GTextField>(this, "best/title");
    bestScore = FGUIExt::GetComponet<gui::GTextField>(this, "best/score");
    btnContinueName = FGUIExt::GetComponet<gui::GTextField>(this, "btnContinue/title");
    btnNoThanksName = FGUIExt::GetComponet<gui::GTextField>(this, "btnNoThanks/title");
    fxRoot = FGUIExt::GetComponet<gui::GGraph>(this, "fxRoot");
    rewardPending = false;  // a new game over owes nothing yet
    // Both handlers end by destroying this window, so they touch nothing of it afterwards.
    FGUIExt::AddButtonListener(this, "btnContinue", [this] { OnClickContinue(); });
    FGUIExt::AddButtonListener(this, "btnNoThanks", [this] { OnClickNoThanks(); });
}

void GameOverWindow::InitLocalization() {
    ShowText(scoreTitle, LocalizationCfg::GetValue(kScoreTitleText));
    ShowText(bScoreTitle, LocalizationCfg::GetValue(kBestTitleText));
    ShowText(btnNoThanksName, LocalizationCfg::GetValue(kNoThanksText));
    ShowText(btnContinueName, LocalizationCfg::GetValue(kContinueText));
}

void GameOverWindow::OnShown() {
    FWindow::OnShown();
    DoScoll();
    ShowText(bestScore, std::to_string(GameData::Instance().BestScore()));
    Services::LoadRewardAd(AdPos::Reward);
    Services::AdPageShow(AdPos::Reward, AdRecord::AD_GAME_OVER);
    Services::LoadAd(AdPos::Full);
    ShowConfetti();
}

void GameOverWindow::OnHide() {
    FWindow::OnHide();
    scoll.Kill();
    RemoveConfetti();
}

void GameOverWindow::UpdateScore(int value) {
    ShowText(_yourScore, std::to_string(value));
}

void GameOverWindow::DoScoll() {
    const int target = GameData::Instance().Score();
    UpdateScore(0);
    const auto self = std::static_pointer_cast<GameOverWindow>(shared_from_this());
    // A tween of the window itself: it dies with the window.
    scoll =
        gui::GTween::ToTarget(self, {0.0f, 0.0f}, {static_cast<float>(target), 0.0f}, kScollSeconds,
                              [](gui::GObject& window, const gui::TweenValue& value) {
                                  static_cast<GameOverWindow&>(window).UpdateScore(
                                      static_cast<int>(std::lround(value.x)));
                              })
            .SetIgnoreEngineTimeScale(true);
}

void GameOverWindow::ShowConfetti() {
    RemoveConfetti();
    if (fxRoot == nullptr) {
        return;
    }
    engine::GameObject* effect = engine::Prefabs::Instantiate("caipiao");
    if (effect == nullptr) {
        return;  // Prefabs has logged the missing model
    }
    confetti = engine::Ref<engine::GameObject>(effect);
    fxRoot->SetNativeObject(std::make_shared<gui::GoWrapper>(*effect));
}

void GameOverWindow::RemoveConfetti() {
    if (fxRoot != nullptr) {
        fxRoot->SetNativeObject(nullptr);
    }
    if (engine::GameObject* effect = confetti.Get()) {
        engine::Destroy(*effect);
    }
    confetti = {};
}

void GameOverWindow::OnClickContinue() {
    rewardPending = true;
    Services::AdPageClick(AdPos::Reward, AdRecord::AD_GAME_OVER);
    Services::Load2ShowRewardAd(AdPos::Reward, AdRecord::AD_GAME_OVER, &GameOverWindow::AdReward);
}

void GameOverWindow::AdReward() {
    // The reward is for the game that is over. Once it has been granted, or the player has
    // given up meanwhile, there is nothing to grant. The window may already be gone: nothing
    // here may reach into it.
    if (!rewardPending || !GameData::Instance().IsGameOver()) {
        return;
    }
    rewardPending = false;
    if (CubeMgr* field = CubeMgr::Instance(); field != nullptr) {
        field->ClearTwoRowCube();
    }
    FUIMgr::Instance().CloseWindow("GameOverWindow");
}

void GameOverWindow::OnClickNoThanks() {
    const bool offerStartGame = GameData::Instance().UnLockCubeNumber() >= kStartGameOfferNumber;
    rewardPending = false;  // a late reward must not revive a game given up
    Close();                // destroys this window
    if (offerStartGame) {
        WinFty::OpenStartGameWindow();
        return;
    }
    if (CubeMgr* field = CubeMgr::Instance(); field != nullptr) {
        field->Restart(1);
    }
}

}  // namespace Vyx

/*
 * Keeps the main screen's score display, hint and buttons up to date during play. OnShown draws
 * the current state and then subscribes to the score and hint events; OnHide unsubscribes and
 * hides the power-ups. The hint depends on two things, the wish set by the event and whether
 * another window lies on top, so it is worked out again every frame.
 */
#include "ui/windows/MainWindow.h"

#include <memory>
#include <string>

#include "data/GameData.h"
#include "framework/CallBackFunc.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GRoot.h"
#include "gui/GTextField.h"
#include "gui/UIConfig.h"
#include "ui/FGUIExt.h"
#include "ui/WinFty.h"
#include "ui/windows/TextFormat.h"
#include "ui/windows/WindowServices.h"

namespace Vyx {

namespace {

// "Best: {0}" in the player's language.
constexpr int kBestFormatText = 326;

std::string FormatBest(int best) {
    return FormatText(gui::UIConfig::LocalText(kBestFormatText, "Best: {0}"), std::to_string(best));
}

// Needs the window to be owned by a shared_ptr already, as shared_from_this throws otherwise; it
// must not be called from a constructor or destructor.
std::weak_ptr<MainWindow> WeakSelf(MainWindow& window) {
    return std::static_pointer_cast<MainWindow>(window.shared_from_this());
}

}  // namespace

void MainWindow::OnInit() {
    FWindow::OnInit();
    btnSetting = FGUIExt::GetComponet<gui::GButton>(this, "btnSetting");
    btnSkin = FGUIExt::GetComponet<gui::GButton>(this, "btnSkin");
    btnTest = FGUIExt::GetComponet<gui::GButton>(this, "btnTest");
    scoreInfo = FGUIExt::GetComponet<gui::GComponent>(this, "ScoreInfo");
    if (scoreInfo != nullptr) {
        scoreCtl = scoreInfo->GetController("best");
    }
    score = FGUIExt::GetComponet<gui::GTextField>(this, "ScoreInfo/score");
    bestScore = FGUIExt::GetComponet<gui::GTextField>(this, "ScoreInfo/bestScore");
    operateTips = FGUIExt::GetComponet(this, "OperateTips");
    CreatePowerUps();

    // The window lives for the whole run, so its own buttons may capture it.
    FGUIExt::AddButtonListener(this, "btnSetting", [this] { OnClickSetting(); });
    FGUIExt::AddButtonListener(this, "btnSkin", [this] { OnClickSkin(); });
    FGUIExt::AddButtonListener(this, "btnTest", [this] { OnClickTest(); });
}

void MainWindow::OnShown() {
    FWindow::OnShown();
    if (btnTest != nullptr) {
        btnTest->SetVisible(Services::NeedLog());
    }
    // Events are not received while the window is hidden, so the score is read directly instead of
    // waiting for the next change.
    UpdateScore();
    SetOperateTipsActive(false);
    AddEvent();
    Services::Load2ShowBanner(AdRecord::AD_BANNER);
    Services::AdPageShow(AdPos::Banner, AdRecord::AD_BANNER);
}

void MainWindow::OnHide() {
    FWindow::OnHide();
    RemoveEvent();
    HidePowerUps();
}

void MainWindow::SetOperateTipsActive(bool active) {
    // The wish is stored apart from the visibility, so a hint covered by a window comes back by
    // itself when that window closes.
    operateTipsWanted_ = active;
    ShowOperateTips();
}

void MainWindow::OnUpdate() {
    FWindow::OnUpdate();
    // Checked each frame because windows open and close without telling this one.
    ShowOperateTips();
}

void MainWindow::ShowOperateTips() {
    if (operateTips != nullptr) {
        operateTips->SetVisible(operateTipsWanted_ && !CoveredByWindow());
    }
}

// For root children in the order settings, main, shop, only the shop counts, and only while it is
// visible. Children that are not windows are passed over, and the answer is false if this window
// is not on the root.
bool MainWindow::CoveredByWindow() const {
    // Windows above this one in the root's order lie over the lane.
    const gui::GRoot& root = gui::GRoot::inst();
    bool above = false;
    for (const auto& child : root.children()) {
        if (child.get() == this) {
            above = true;
        } else if (above && dynamic_cast<const gui::Window*>(child.get()) != nullptr &&
                   child->internalVisible()) {
            return true;
        }
    }
    return false;
}

void MainWindow::AddEvent() {
    const auto self = WeakSelf(*this);
    EventManager::AddListener(EventKey::ScoreChange,
                              CallBackFunc(self, &MainWindow::OnScoreChange));
    EventManager::AddListener(EventKey::ShowOperateTips,
                              CallBackFunc(self, &MainWindow::OnShowOperateTips));
}

// Builds the same window and method pairs as AddEvent, so an event added there must be removed
// here too. Otherwise every hide and show would add a registration without taking one away.
void MainWindow::RemoveEvent() {
    const auto self = WeakSelf(*this);
    EventManager::RemoveListener(EventKey::ScoreChange,
                                 CallBackFunc(self, &MainWindow::OnScoreChange));
    EventManager::RemoveListener(EventKey::ShowOperateTips,
                                 CallBackFunc(self, &MainWindow::OnShowOperateTips));
}

void MainWindow::OnScoreChange(const EventData& /*data*/) {
    UpdateScore();
}

void MainWindow::OnShowOperateTips(const EventData& data) {
    SetOperateTipsActive(data.AsBool());
}

void MainWindow::UpdateScore() {
    const GameData& data = GameData::Instance();
    if (score != nullptr) {
        score->SetText(std::to_string(data.Score()));
    }
    // At 500 points with a best of 500 the "yes" page is selected and the best score's text is
    // left as it was. At 120 against 500 the page is "no" and the text is written anew. A new game
    // with both at 0 counts as "yes".
    if (data.Score() == data.BestScore()) {
        if (scoreCtl != nullptr) {
            scoreCtl->SetSelectedPage("yes");
        }
        return;
    }
    if (scoreCtl != nullptr) {
        scoreCtl->SetSelectedPage("no");
    }
    if (bestScore != nullptr) {
        bestScore->SetText(FormatBest(data.BestScore()));
    }
}

void MainWindow::OnClickSetting() {
    WinFty::OpenSettingWindow();
    Services::Statics512("c_index", 1);
}

void MainWindow::OnClickSkin() {
    WinFty::OpenUnlockSkinWindow(0);
    Services::Statics512("c_index", 7);
}

void MainWindow::OnClickTest() {
    WinFty::OpenTestWindow();
}

void MainWindow::CreatePowerUps() {
    // Over this window's children "Bomb" and "Magent" and its transitions "add_bomb"/"add_magent".
    _bomb = std::make_unique<Bomb>(*this);
    _magent = std::make_unique<Magent>(*this);
}

// Only hides the two and keeps the objects. The null checks cover a hide that comes before OnInit
// has created them.
void MainWindow::HidePowerUps() {
    if (_bomb != nullptr) {
        _bomb->Hide();
    }
    if (_magent != nullptr) {
        _magent->Hide();
    }
}

}  // namespace Vyx

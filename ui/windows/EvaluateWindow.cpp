/*
 * Decides when the player is asked for a rating, shows the star row and leads the answer on to the
 * store or to feedback. checkShow opens the window with type 1 or 2, which comes back out of
 * userData through openType for the saved flags and the statistics. OnInit marks that one prompt
 * as offered while the window is being set up; choosing a star sets the general flag that ends
 * both prompts. The first choice locks the stars and turns the window to its store or feedback
 * page.
 */
#include "ui/windows/EvaluateWindow.h"

#include <any>
#include <string>

#include "data/GameData.h"
#include "engine/Log.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "tables/LocalizationCfg.h"
#include "ui/FGUIExt.h"
#include "ui/WinFty.h"
#include "ui/windows/WindowCallbacks.h"
#include "ui/windows/WindowServices.h"

namespace Vyx::UI::Evaluate {

// The general flag overrules both milestones, so it is tested first; after it each number has a
// flag of its own. A player who closed the 1024 prompt without a star is therefore still asked at
// 16384. Any other number, such as 2048, answers false.
bool EvaluateWindow::checkShow(int cubeNumber) {
    GameData& data = GameData::Instance();
    if (!Services::EvaluateSwitch() || data.IsFinishEvaluateGuide()) {
        return false;
    }
    if (cubeNumber == 16384) {
        if (data.IsFinishEvaluateGuide14()) {
            return false;
        }
        return WinFty::OpenEvaluateWindow(2) != nullptr;
    }
    if (cubeNumber == 1024) {
        if (data.IsFinishEvaluateGuide10()) {
            return false;
        }
        return WinFty::OpenEvaluateWindow(1) != nullptr;
    }
    return false;
}

int EvaluateWindow::openType() const {
    // The pointer form of any_cast gives null instead of throwing when userData is empty or holds
    // another type. The 0 returned then matches neither prompt, and ShowStar logs it.
    if (const int* type = std::any_cast<int>(&userData)) {
        return *type;
    }
    return 0;
}

void EvaluateWindow::OnInit() {
    FWindow::OnInit();
    ShowStar();
    FGUIExt::AddButtonListener(this, "goGpBtn", BindWindow(this, &EvaluateWindow::ClickGp));
    FGUIExt::AddButtonListener(this, "feedbackBtn",
                               BindWindow(this, &EvaluateWindow::ClickFeedback));
    FGUIExt::AddButtonListener(this, "m_btnClose", BindWindow(this, &EvaluateWindow::OnClickClose));
    SetChildText("m_title", 40);
    SetChildText("tv_tip", 41);
    SetChildText("tvFeedback", 42);
    SetChildText("tvGp", 43);
    Services::Statics512("rate_show", 0, openType());
}

void EvaluateWindow::SetChildText(const char* child, int textId) {
    if (gui::GObject* field = FGUIExt::GetComponet(this, child)) {
        field->SetText(LocalizationCfg::GetValue(textId));
    }
}

void EvaluateWindow::ShowStar() {
    const int type = openType();
    GameData& data = GameData::Instance();
    // Each prompt is offered once, whatever the player does with it.
    if (type == 2) {
        data.SetIsFinishEvaluateGuide14(true);
    } else if (type == 1) {
        data.SetIsFinishEvaluateGuide10(true);
    } else {
        engine::Log::Error("EvaluateWindow: unknown open type " + std::to_string(type));
    }
    m_star_node = FGUIExt::GetComponet<gui::GComponent>(this, "starList");
    if (m_star_node == nullptr) {
        return;
    }
    for (int i = 0; i < kStarCount; ++i) {
        auto* star = FGUIExt::GetComponet<gui::GComponent>(m_star_node, "node" + std::to_string(i));
        if (star == nullptr) {
            continue;
        }
        if (gui::Controller* c1 = star->GetController("c1")) {
            c1->SetSelectedPage("off");
        }
        star->onClick().Add(BindWindow(this, [this, i] { OnClickStar(i); }));
    }
}

// The index counts from 0: a tap on the fourth star passes 3, turns on node0 to node3, stores 4 in
// selectStar and selects "feedback". Only index 4 selects "jumpGp". Once selectStar is above 0,
// further calls return at once.
void EvaluateWindow::OnClickStar(int index) {
    if (m_star_node == nullptr || selectStar > 0 || index < 0 || index >= kStarCount) {
        return;
    }
    for (int i = 0; i < kStarCount; ++i) {
        auto* star = m_star_node->GetChild("node" + std::to_string(i));
        auto* com = star != nullptr ? star->asCom() : nullptr;
        if (com == nullptr) {
            continue;
        }
        if (i <= index) {
            if (gui::Controller* c1 = com->GetController("c1")) {
                c1->SetSelectedPage("on");
            }
        }
        // Only the first choice counts.
        com->SetTouchable(false);
    }
    if (gui::Controller* finger = m_star_node->GetController("showFinger")) {
        finger->SetSelectedPage("no");
    }
    if (gui::Controller* state = GetController("state")) {
        state->SetSelectedPage(index == kStarCount - 1 ? "jumpGp" : "feedback");
    }
    GameData::Instance().SetIsFinishEvaluateGuide(true);
    selectStar = index + 1;
    Services::Statics512("rate_rate", selectStar, openType());
}

void EvaluateWindow::OnClickClose() {
    // Reports 1 when a star was chosen and 2 when none was. This comes before Close because it
    // still reads userData.
    Services::Statics512("rate_close", selectStar > 0 ? 1 : 2, openType());
    Close();
}

void EvaluateWindow::ClickGp() {
    Services::Statics512("rate_evaluation", 0, openType());
    // One tap thus reports its own event and then rate_close. Nothing after this call uses a
    // member, as the window is already closing.
    OnClickClose();
    Services::Jump2GpMark();
}

void EvaluateWindow::ClickFeedback() {
    Services::Statics512("rate_feedback", 0, openType());
    OnClickClose();
    Services::Jump2Email();
}

}  // namespace Vyx::UI::Evaluate

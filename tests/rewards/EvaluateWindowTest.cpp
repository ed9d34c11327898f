/*
 * Checks the rating prompt by tapping its stars and buttons and then reading controller pages,
 * saved flags and the calls the fixture recorded. A test enters either through checkShow, which
 * depends on the rating switch and the cube number, or through OpenEvaluateWindow, which takes the
 * prompt number directly. Prompt 1 belongs to 1024 and prompt 2 to 16384, and that number ends
 * each recorded rate call. Star indexes start at 0, so Star(3) gives four stars.
 */
#include <string>

#include "gui/Controller.h"
#include "gui/GComponent.h"
#include "tables/LocalizationCfg.h"
#include "tests/rewards/RewardsFixture.h"
#include "ui/windows/EvaluateWindow.h"

namespace rewardstest {
namespace {

using Vyx::UI::Evaluate::EvaluateWindow;

class EvaluateWindowTest : public RewardsFixture {
protected:
    EvaluateWindow* window() const { return Open<EvaluateWindow>(); }
    gui::GComponent* Star(int i) const {
        return window()
            ->GetChild("starList")
            ->asCom()
            ->GetChild("node" + std::to_string(i))
            ->asCom();
    }
    std::string StarPage(int i) const { return Star(i)->GetController("c1")->selectedPage(); }
    std::string State() const { return window()->GetController("state")->selectedPage(); }
};

TEST_F(EvaluateWindowTest, WithTheSwitchOffNoNumberOpensTheRatingWindow) {
    // The fixture starts with ratingSwitch false, so even the two numbers that open a prompt in
    // the next test are refused.
    for (const int number : {1024, 16384}) {
        EXPECT_FALSE(EvaluateWindow::checkShow(number));
    }
    EXPECT_EQ(window(), nullptr);
}

TEST_F(EvaluateWindowTest, EachPromptComesOnceAndOnlyForItsNumbers) {
    ratingSwitch = true;
    EXPECT_FALSE(EvaluateWindow::checkShow(2048));
    EXPECT_TRUE(EvaluateWindow::checkShow(1024));
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->GetChild("m_title")->text(), Vyx::LocalizationCfg::GetValue(40));
    EXPECT_EQ(Count("rate_show 0 1"), 1);
    Tap(window()->GetChild("m_btnClose"));
    // The first number tells how the window was left: 2 without a star, 1 after one, as in the
    // second close below.
    EXPECT_EQ(Count("rate_close 2 1"), 1);
    EXPECT_FALSE(EvaluateWindow::checkShow(1024)) << "offered once, whatever the player did";
    EXPECT_TRUE(EvaluateWindow::checkShow(16384)) << "the later prompt still comes";
    Tap(Star(2));
    Tap(window()->GetChild("m_btnClose"));
    EXPECT_EQ(Count("rate_close 1 2"), 1);
    // Clears the finished flag of the second prompt, so the refusal that follows has to come from
    // the star given earlier.
    data->SetIsFinishEvaluateGuide14(false);
    EXPECT_FALSE(EvaluateWindow::checkShow(16384)) << "never again after a star";
}

TEST_F(EvaluateWindowTest, FourStarsAskForFeedbackAndASecondTapChangesNothing) {
    Vyx::WinFty::OpenEvaluateWindow(1);
    EXPECT_EQ(StarPage(0), "off");
    Tap(Star(3));
    EXPECT_EQ(State(), "feedback");
    EXPECT_EQ(StarPage(3), "on");
    EXPECT_EQ(StarPage(4), "off");
    EXPECT_EQ(window()->GetChild("starList")->asCom()->GetController("showFinger")->selectedPage(),
              "no");
    Tap(Star(4));
    EXPECT_EQ(StarPage(4), "off");
    EXPECT_EQ(window()->selectStarCount(), 4);
    EXPECT_EQ(Count("rate_rate 4 1"), 1);
    EXPECT_TRUE(data->IsFinishEvaluateGuide());
    Tap(window()->GetChild("feedbackBtn"));
    EXPECT_EQ(calls.back(), "Jump2Email");
    EXPECT_EQ(Count("rate_feedback 0 1"), 1);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(EvaluateWindowTest, FiveStarsLeadToTheStorePage) {
    Vyx::WinFty::OpenEvaluateWindow(2);
    Tap(Star(4));
    EXPECT_EQ(State(), "jumpGp");
    Tap(window()->GetChild("goGpBtn"));
    EXPECT_EQ(Count("rate_evaluation 0 2"), 1);
    EXPECT_EQ(Count("rate_close 1 2"), 1);
    // The jump must be the last call, after the close has been recorded.
    EXPECT_EQ(calls.back(), "Jump2GpMark");
    EXPECT_TRUE(data->IsFinishEvaluateGuide14());
}

}  // namespace
}  // namespace rewardstest

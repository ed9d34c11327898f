/*
 * Tests the window that celebrates a milestone cube, from the delayed decision to show it through
 * to its payout and the prompt that follows. Milestones enter through
 * CubeCreateWindowMgr::CheckShow, which waits and keeps the largest number, while Shown skips the
 * wait by opening the window directly. The player then either declines for one power-up or watches
 * an ad for two, and the tests count stock, ad calls and open windows. Skin unlocks, the spinning
 * model and the tips are covered at the end.
 */
#include <string>

#include "data/SkinMgr.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "game/boot/SceneMgr.h"
#include "game/play/Cube.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GGraph.h"
#include "gui/GLabel.h"
#include "tests/rewards/RewardsFixture.h"
#include "ui/FGUIExt.h"
#include "ui/windows/CubeCreatedWindow.h"
#include "ui/windows/EvaluateWindow.h"
#include "ui/windows/SkinUnlockWindow.h"

namespace rewardstest {
namespace {

using Vyx::CubeCreate::CubeCreatedWindow;
using Vyx::CubeCreate::CubeCreateWindowMgr;

class CubeCreateTest : public RewardsFixture {
protected:
    static CubeCreateWindowMgr& mgr() { return CubeCreateWindowMgr::Instance(); }
    // The window is looked up afresh on each call, and the result is null once it has closed.
    CubeCreatedWindow* window() const { return Open<CubeCreatedWindow>(); }
    static std::string Page(gui::GComponent* com, const char* controller) {
        return com->GetController(controller)->selectedPage();
    }
    /// Opens the window for a number at once and lets the decline button come in.
    CubeCreatedWindow& Shown(int number, bool first = false) {
        Vyx::WinFty::OpenCubeCreatedWindow(number, first);
        // The decline button refuses clicks until it has come in, so tests that decline need these
        // two seconds.
        Seconds(2.0f);
        EXPECT_NE(window(), nullptr);
        return *window();
    }
    void Decline() {
        gui::GObject* no = window()->GetChild("bntNo");
        Tap(no);
    }
};

TEST_F(CubeCreateTest, MilestonesWithinTheDelayShowOneWindowForTheLargest) {
    mgr().CheckShow(512, false);
    Seconds(1.0f);
    mgr().CheckShow(1024, false);
    // The 1024 arrives at 1.0 s and starts the wait again. At 2.4 s only 1.4 s of it have passed,
    // so the window is still closed; at 2.6 s it is open.
    Seconds(1.4f);
    EXPECT_EQ(window(), nullptr) << "the larger milestone restarts the wait";
    Seconds(0.2f);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->CubeNumber(), 1024);
    EXPECT_EQ(mgr().nextCubeNumber(), 0);
    Seconds(3.0f);
    EXPECT_EQ(window()->CubeNumber(), 1024) << "the smaller one never follows";
}

TEST_F(CubeCreateTest, ASmallerMilestoneNeverReplacesAScheduledOrOpenWindow) {
    mgr().CheckShow(1024, false);
    mgr().CheckShow(512, false);
    // An equal number counts like a smaller one: it neither restarts the wait nor, further down,
    // replaces the open window.
    mgr().CheckShow(1024, false);
    Seconds(1.6f);
    ASSERT_NE(window(), nullptr);
    const auto* first = window();
    mgr().CheckShow(512, false);
    mgr().CheckShow(1024, false);
    Seconds(2.0f);
    EXPECT_EQ(window(), first);
    EXPECT_EQ(window()->CubeNumber(), 1024);
}

TEST_F(CubeCreateTest, ALargerMilestoneReplacesTheOpenWindowAtOnce) {
    auto& first = Shown(1024);
    const auto* before = &first;
    // No time is run after this call: with a window already open, the larger number skips the
    // wait.
    mgr().CheckShow(2048, false);
    ASSERT_NE(window(), nullptr);
    EXPECT_NE(window(), before);
    EXPECT_EQ(window()->CubeNumber(), 2048);
    EXPECT_EQ(Count("ShowAd 2 fl_1"), 0) << "a replaced window was not declined";
}

TEST_F(CubeCreateTest, TheGameEndingDuringTheWaitDropsTheWindow) {
    mgr().CheckShow(1024, false);
    Seconds(0.5f);
    data->SetIsGameOver(true);
    Seconds(1.5f);
    EXPECT_EQ(window(), nullptr);
    // The pending number has to be cleared along with the window. If 1024 were still pending, the
    // 512 below would be dropped as the smaller one.
    EXPECT_EQ(mgr().nextCubeNumber(), 0);

    data->SetIsGameOver(false);
    mgr().CheckShow(512, false);
    Seconds(1.6f);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->CubeNumber(), 512);
}

TEST_F(CubeCreateTest, DeclineWorksOnlyOnceTheButtonHasComeIn) {
    Vyx::WinFty::OpenCubeCreatedWindow(512, false);
    Frames(1);
    ASSERT_NE(window(), nullptr);
    // After a single frame the button has not come in, so the click neither closes the window nor
    // pays.
    window()->OnClickNo();
    EXPECT_NE(window(), nullptr);
    EXPECT_EQ(data->BombCount() + data->MagentCount(), 0);

    Seconds(2.0f);
    EXPECT_TRUE(window()->canClickNo());
    // The offer is read before the decline, because the window is gone afterwards.
    const bool bomb = window()->isBmob();
    Decline();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(data->BombCount(), bomb ? 1 : 0);
    EXPECT_EQ(data->MagentCount(), bomb ? 0 : 1);
    EXPECT_EQ(Count("ShowAd 2 fl_1"), 1);
}

TEST_F(CubeCreateTest, OffersAlternateAndTheChoiceSurvivesARestartOfTheApp) {
    auto& first = Shown(512);
    EXPECT_TRUE(first.isBmob());
    EXPECT_EQ(Page(&first, "type"), "bomb");
    EXPECT_EQ(Page(first.GetChild("bntYes")->asCom(), "type"), "bomb");
    Decline();
    auto& second = Shown(512);
    EXPECT_FALSE(second.isBmob());
    EXPECT_EQ(Page(&second, "type"), "magnet");
    Decline();

    // Saving and then dropping both singletons imitates a new start of the app. The data pointer
    // has to be fetched again, since it referred to the old instance.
    Vyx::SaveGameManager::Instance().Save();
    Vyx::GameData::ResetInstance();
    Vyx::SaveGameManager::ResetInstance();
    data = &Vyx::GameData::Instance();
    EXPECT_EQ(data->BombCount(), 1);
    EXPECT_EQ(data->MagentCount(), 1);
    // Bomb, then magnet, then bomb again: the turn is read from the save, otherwise the order
    // could not carry on across the restart.
    EXPECT_TRUE(Shown(512).isBmob());
}

TEST_F(CubeCreateTest, ARewardPaysTwoOnceAndShowsNoInterstitial) {
    auto& w = Shown(512);
    Tap(w.GetChild("bntYes"));
    Tap(w.GetChild("bntYes"));
    EXPECT_EQ(Count("AdPageClick 3 ji_1"), 1);
    // The second tap asks for the ad again, but the click on the page is reported only once.
    EXPECT_EQ(Count("Load2ShowRewardAd 3 ji_1"), 2);
    // The copy lets the same reward callback run a second time, after PayOut has closed the
    // window.
    auto payout = reward;
    PayOut();
    payout();  // the ad layer reporting the same reward again
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(data->BombCount(), 2);
    EXPECT_EQ(Count("ShowAd 2 fl_1"), 0);
}

// The player watched the ad: a reward that arrives after the window closed still pays the two
// promised, once. A decline meanwhile paid one of them.
TEST_F(CubeCreateTest, ARewardArrivingAfterADeclineTopsItUpToTheTwoPromised) {
    auto& w = Shown(512);
    w.OnClickYes();
    auto late = reward;
    Decline();
    EXPECT_EQ(data->BombCount(), 1);
    // The decline has paid one bomb, so the late reward adds only the second. The repeated call
    // adds nothing, and the total stays at 2.
    late();
    late();
    EXPECT_EQ(data->BombCount(), 2);
    EXPECT_EQ(data->MagentCount(), 0);
}

TEST_F(CubeCreateTest, ARewardArrivingAfterTheWindowWasReplacedPaysTwoAndLeavesTheNewOneAlone) {
    Shown(512).OnClickYes();
    auto late = reward;
    mgr().CheckShow(1024, false);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->CubeNumber(), 1024);
    // The replaced window was never declined and has paid nothing, so its late reward gives the
    // full two.
    late();
    EXPECT_EQ(data->BombCount(), 2);
    ASSERT_NE(window(), nullptr);  // the 1024 window stays open, its offer untouched
    EXPECT_EQ(window()->CubeNumber(), 1024);
}

struct DeclineCase {
    int number;
    // Whether the rating prompt is switched on. That alone is not enough: 512 shows the
    // interstitial even with the switch on.
    bool ratingSwitch;
    bool ratingOpens;
    bool interstitial;
};

class DeclineTest : public CubeCreateTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(DeclineTest, TheRatingPromptTakesThePlaceOfTheInterstitial) {
    ratingSwitch = GetParam().ratingSwitch;
    Shown(GetParam().number);
    Decline();
    // Exactly one of the two follows a decline in these cases: the prompt for 1024 and 16384 with
    // the switch on, the interstitial otherwise.
    EXPECT_EQ(IsOpen("EvaluateWindow"), GetParam().ratingOpens);
    EXPECT_EQ(Count("ShowAd 2 fl_1"), GetParam().interstitial ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeclineTest,
                         ::testing::Values(DeclineCase{512, true, false, true},
                                           DeclineCase{1024, true, true, false},
                                           DeclineCase{1024, false, false, true},
                                           DeclineCase{16384, true, true, false}));

TEST_F(CubeCreateTest, TheRatingCheckRunsWhateverClosesTheWindow) {
    ratingSwitch = true;
    Shown(1024).OnClickYes();
    PayOut();
    EXPECT_TRUE(IsOpen("EvaluateWindow"));
    Vyx::FUIMgr::Instance().CloseWindow("EvaluateWindow");

    // The first prompt counts as finished, so the flag is reset to let the second way of closing,
    // replacement by a larger number, bring it up again.
    data->SetIsFinishEvaluateGuide10(false);
    Shown(1024);
    mgr().CheckShow(2048, false);
    EXPECT_TRUE(IsOpen("EvaluateWindow"));
    EXPECT_TRUE(IsOpen("CubeCreatedWindow"));
}

TEST_F(CubeCreateTest, TheFirstSkinCubeAnnouncesTheSkinAndLeadsToItsUnlock) {
    Vyx::SceneMgr* scenes = nullptr;
    {
        auto& go = engine::GameObject::Create("SceneMgr");
        scenes = &go.AddComponent<Vyx::SceneMgr>();
    }
    // Skin 1 is in use before the window opens, so the later change to skin 2 and scene 2 can only
    // come from the unlock.
    data->SetSkinConfig(1);
    UI::Skin::SkinMgr::SkinId();
    scenes->LoadScene();
    data->SetUnLockCubeNumber(2048);

    auto& w = Shown(2048, true);
    EXPECT_TRUE(w.isUnlockSkin());
    EXPECT_FALSE(w.isBmob());
    EXPECT_EQ(Page(&w, "type"), "unlock_skin");
    EXPECT_EQ(Count("LoadRewardAd 3"), 0) << "no ad is prepared for a skin";
    // The skin model is shown at a scale of 250, against 130 for an ordinary cube.
    EXPECT_EQ(w.cubeModel().model()->transform().localScale().x, 250.0f);
    // For a skin the yes button leads straight to the unlock window, with no ad in between.
    Tap(w.GetChild("bntYes"));
    EXPECT_FALSE(IsOpen("CubeCreatedWindow"));
    ASSERT_TRUE(IsOpen("SkinUnlockWindow"));
    Seconds(2.0f);
    EXPECT_TRUE(data->IsUnLockSkin(2));
    EXPECT_EQ(data->SkinId(), 2);
    EXPECT_EQ(scenes->curSceneID, 2);
}

TEST_F(CubeCreateTest, ShowsTheSpinningCubeOfTheNumberAndRemovesItAtClose) {
    auto& w = Shown(4096);
    auto* graph = Vyx::FGUIExt::GetComponet<gui::GGraph>(&w, "modelRoot");
    ASSERT_NE(graph->nativeObject(), nullptr);
    engine::GameObject* holder = graph->nativeObject()->wrapTarget();
    ASSERT_NE(holder, nullptr);
    engine::GameObject* model = w.cubeModel().model();
    ASSERT_NE(model, nullptr);
    // The model hangs under the object wrapped by the graph, so it is drawn inside the window and
    // removed together with that object.
    EXPECT_EQ(model->transform().parent(), &holder->transform());
    EXPECT_EQ(model->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              Vyx::Cube::GetCubeMaterial(4096));
    EXPECT_EQ(model->transform().localScale().x, 130.0f);
    // The rotation is copied, so that it can be compared after a second of spinning.
    const auto before = model->transform().rotation();
    Seconds(1.0f);
    EXPECT_FALSE(model->transform().rotation() == before);

    // A Ref turns false when its object is destroyed, whereas the raw holder pointer could not be
    // tested after the window has closed.
    const engine::Ref<engine::GameObject> held(holder);
    Decline();
    Frames(1);
    EXPECT_FALSE(held) << "the model goes with the window";
}

TEST_F(CubeCreateTest, ShowsTheTipOfTheNumberWhenTheTableHasOne) {
    auto& w = Shown(128);
    EXPECT_EQ(Page(&w, "tip"), "yes");
    EXPECT_FALSE(w.GetChild("tips")->asLabel()->title().empty());
    Decline();
    // 64 has no entry in the tip table, so the controller has to switch to the page without a tip.
    auto& other = Shown(64);
    EXPECT_EQ(Page(&other, "tip"), "no");
}

}  // namespace
}  // namespace rewardstest

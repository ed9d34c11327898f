/*
 * Exercises the windows that guide the player or offer something for an ad: the guide hand, the
 * free power-up and the head start. Ads do not play here; the fixture keeps the reward callback,
 * and a test pays it out when it wants, also twice or after the window has closed. Time passes
 * only through Seconds, so the guide's closing time is checked in simulated frames. The start-game
 * tests that begin a game build the lane first and count restart interstitials through a play
 * hook.
 */
#include <string>

#include "framework/EventKey.h"
#include "game/play/Cube.h"
#include "gui/Controller.h"
#include "tables/LocalizationCfg.h"
#include "tests/rewards/RewardsFixture.h"
#include "ui/windows/FreePropsWindow.h"
#include "ui/windows/GuideWindow.h"
#include "ui/windows/StartGameWindow.h"
#include "ui/windows/TextFormat.h"

namespace rewardstest {
namespace {

using Vyx::GuideWindow;
using Vyx::FreeProps::FreePropsWindow;
using Vyx::StartGame::StartGameWindow;

// Adds nothing to the fixture, but gives the parameterized suite below a base with the same setup.
class OfferWindowsTest : public RewardsFixture {};

TEST_F(OfferWindowsTest, GuideModeOneBlocksUntilThePowerUpButtonIsTapped) {
    // Has to be set before the window opens, because the c1 page and IsGuiding are checked right
    // after opening and depend on it.
    guideWay = 1;
    Vyx::WinFty::OpenGuideWindow({200.0f, 1700.0f});
    auto* w = Open<GuideWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(GuideWindow::IsGuiding);
    EXPECT_EQ(w->GetController("c1")->selectedIndex(), 0);
    gui::GObject* hand = w->handObject();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), &gui::GRoot::inst()) << "drawn over the window";
    Seconds(1.0f);
    EXPECT_EQ(hand->xy(), (gui::Vec2{200.0f, 1700.0f}));
    Seconds(6.0f);
    EXPECT_TRUE(IsOpen("GuideWindow")) << "mode 1 never closes by itself";
    // A weak handle lets the test ask about the hand after the close without keeping it alive;
    // both a freed and a merely disposed object pass.
    const auto handle = hand->weak_from_this();
    Vyx::EventManager::TriggerEvent(Vyx::EventKey::CloseGuide, {});
    EXPECT_FALSE(IsOpen("GuideWindow"));
    EXPECT_FALSE(GuideWindow::IsGuiding);
    EXPECT_TRUE(handle.expired() || handle.lock()->isDisposed());
}

TEST_F(OfferWindowsTest, GuideModeTwoLetsPlayGoOnAndClosesAfterFiveSeconds) {
    guideWay = 2;
    Vyx::WinFty::OpenGuideWindow({800.0f, 1700.0f});
    auto* w = Open<GuideWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(GuideWindow::IsGuiding);
    EXPECT_EQ(w->GetController("c1")->selectedIndex(), 1);
    // 4.9 seconds are 294 frames and the next 0.2 seconds 12 more, so the two checks sit just
    // before and just after frame 300, the five-second mark.
    Seconds(4.9f);
    EXPECT_TRUE(IsOpen("GuideWindow"));
    Seconds(0.2f);
    EXPECT_FALSE(IsOpen("GuideWindow"));
}

TEST_F(OfferWindowsTest, AGuideClosedEarlyLeavesNoTimerOrListenerBehind) {
    guideWay = 2;
    Vyx::WinFty::OpenGuideWindow({800.0f, 1700.0f});
    Vyx::EventManager::TriggerEvent(Vyx::EventKey::CloseGuide, {});
    EXPECT_FALSE(IsOpen("GuideWindow"));
    Vyx::WinFty::OpenGuideWindow({800.0f, 1700.0f});
    Seconds(2.0f);
    EXPECT_TRUE(IsOpen("GuideWindow")) << "the first window's timer must not close the second";
    // Together with the two seconds above this makes 5.5, past the second window's own five-second
    // limit.
    Seconds(3.5f);
    EXPECT_FALSE(IsOpen("GuideWindow"));
    Vyx::EventManager::TriggerEvent(Vyx::EventKey::CloseGuide, {});
}

TEST_F(OfferWindowsTest, TheFreePowerUpWindowGrantsOneItemAfterItsAd) {
    Vyx::WinFty::OpenFreePropsWindow(FreePropsWindow::PageMagnet);
    auto* w = Open<FreePropsWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetController("page")->selectedPage(), "magnet");
    EXPECT_EQ(Count("AdPageShow 3 ji_3"), 1);
    Tap(w->GetChild("btnGetItem"));
    Tap(w->GetChild("btnGetItem"));
    EXPECT_EQ(Count("AdPageClick 3 ji_3"), 1);
    // Both presses ask for an ad although only the first is reported as a click, so the recorder
    // ends up with the second callback.
    EXPECT_EQ(Count("Load2ShowRewardAd 3 ji_3"), 2);
    // Copied so that the callback can run once more after the payout; the item count must still be
    // 1.
    auto again = reward;
    PayOut();
    again();
    EXPECT_EQ(data->MagentCount(), 1);
    EXPECT_EQ(data->BombCount(), 0);
    EXPECT_FALSE(IsOpen("FreePropsWindow"));
}

// Closed while its ad plays, the window still owes the item the player watched the ad for.
TEST_F(OfferWindowsTest, ARewardAfterTheFreePowerUpWindowClosedGrantsItsItemOnce) {
    Vyx::WinFty::OpenFreePropsWindow(FreePropsWindow::PageBomb);
    auto* w = Open<FreePropsWindow>();
    w->ShowAd();
    Tap(w->GetChild("close"));
    EXPECT_FALSE(IsOpen("FreePropsWindow"));
    EXPECT_EQ(data->BombCount(), 0);
    // Opening this window asks for no rewarded ad yet, so the stored callback is still the bomb
    // window's and the payouts below go to the bomb.
    Vyx::WinFty::OpenFreePropsWindow(FreePropsWindow::PageMagnet);
    PayOut();
    PayOut();
    EXPECT_EQ(data->BombCount(), 1);
    EXPECT_EQ(data->MagentCount(), 0);
    EXPECT_TRUE(IsOpen("FreePropsWindow"));  // the magnet window opened since is left alone
}

TEST_F(OfferWindowsTest, AnUnknownPageAsksForNoAd) {
    Vyx::WinFty::OpenFreePropsWindow("shield");
    Open<FreePropsWindow>()->ShowAd();
    // Comparing the whole list shows that neither a page report nor an ad request followed the
    // preload.
    EXPECT_EQ(calls, std::vector<std::string>{"LoadRewardAd 3"});
}

// One row: the largest cube the player has unlocked, the number the window must offer for it, and
// the label shown for that number.
struct OfferCase {
    int largest;
    int offered;
    const char* name;
};

class StartGameOfferTest : public OfferWindowsTest,
                           public ::testing::WithParamInterface<OfferCase> {};

TEST_P(StartGameOfferTest, OffersHalfTheLargestCube) {
    data->SetUnLockCubeNumber(GetParam().largest);
    EXPECT_EQ(StartGameWindow::OfferedNumber(), GetParam().offered);
    Vyx::WinFty::OpenStartGameWindow();
    auto* w = Open<StartGameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetChild("cube_name")->text(), GetParam().name);
    EXPECT_EQ(w->GetChild("title")->text(),
              Vyx::FormatText(Vyx::LocalizationCfg::GetValue(33), GetParam().name));
    ASSERT_NE(w->cubeModel().model(), nullptr);
    EXPECT_EQ(w->cubeModel().model()->transform().localScale().x, 250.0f);
}

// 4096 gives 4096 / 2 = 2048 and 524288 gives 262144. Half of 1048576 would be 524288, but the
// offer stays at 262144, so the last row covers the upper limit.
INSTANTIATE_TEST_SUITE_P(Cases, StartGameOfferTest,
                         ::testing::Values(OfferCase{4096, 2048, "2048"},
                                           OfferCase{524288, 262144, "256K"},
                                           OfferCase{1048576, 262144, "256K"}));

TEST_F(OfferWindowsTest, TheStartGameRewardStartsAHeadStartGameOnce) {
    Vyx::CubeMgr& field = Vyx::LaneBuilder::Build();
    int restartAds = 0;
    Vyx::PlayHooks::Get().showRestartAd = [&] { ++restartAds; };
    data->SetUnLockCubeNumber(4096);
    data->SetScore(900);
    Vyx::WinFty::OpenStartGameWindow();
    auto* w = Open<StartGameWindow>();
    EXPECT_EQ(Count("AdPageShow 3 ji_5"), 1);
    Tap(w->GetChild("btnYes"));
    Tap(w->GetChild("btnYes"));
    EXPECT_EQ(Count("AdPageClick 3 ji_5"), 2) << "every press counts here";
    auto again = reward;
    PayOut();
    again();
    EXPECT_FALSE(IsOpen("StartGameWindow"));
    EXPECT_EQ(data->Score(), 0);
    EXPECT_EQ(restartAds, 0) << "a type-2 game shows no restart interstitial";
    // Gives the new game time to put cubes on the lane before they are counted.
    Seconds(3.0f);
    EXPECT_GT(field.cubeList().size(), 0u);
}

TEST_F(OfferWindowsTest, DecliningTheStartGameOfferStartsAPlainGame) {
    Vyx::LaneBuilder::Build();
    int restartAds = 0;
    Vyx::PlayHooks::Get().showRestartAd = [&] { ++restartAds; };
    data->SetUnLockCubeNumber(4096);
    Vyx::WinFty::OpenStartGameWindow();
    Tap(Open<StartGameWindow>()->GetChild("btnNo"));
    EXPECT_FALSE(IsOpen("StartGameWindow"));
    EXPECT_EQ(restartAds, 1);
}

}  // namespace
}  // namespace rewardstest

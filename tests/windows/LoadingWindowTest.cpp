/*
 * Runs the loading window frame by frame and checks how long the bar takes, when the window
 * closes, and what happens when the agreement box is unticked. A launch ends in one of two ways:
 * with the box ticked the window closes and onLoadingCompleted fires, otherwise the tip window
 * opens and the loading window waits. The tests set the platform, SDK and first-launch switches
 * before opening, then advance time and count completions. Completion must come exactly once, and
 * the first-launch flag may be cleared only by it.
 */
#include <string>

#include "gui/Controller.h"
#include "gui/GProgressBar.h"
#include "ui/windows/LoadingTipWindow.h"
#include "ui/windows/LoadingWindow.h"
#include "windows/WindowsFixture.h"

namespace windowstest {
namespace {

using Vyx::UI::Loading::LoadingWindow;

class LoadingWindowTest : public WindowsFixture {
protected:
    LoadingWindow* Open(bool firstLaunch) {
        // Written before the window opens, since the pages and the loading time both depend on it.
        data->SetIsFirstLogin(firstLaunch);
        auto* window = dynamic_cast<LoadingWindow*>(Vyx::WinFty::OpenLoadingWindow());
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            // The counter lives in the fixture, so it can still be read after the window has
            // closed.
            window->onLoadingCompleted = [this] { ++completed; };
        }
        loading = window;
        return window;
    }
    bool LoadingOpen() const { return Vyx::FUIMgr::Instance().IsOpen("LoadingWindow"); }
    bool TipOpen() const { return Vyx::FUIMgr::Instance().IsOpen("LoadingTipWindow"); }
    Vyx::FWindow* Tip() const { return Vyx::FUIMgr::Instance().Get("LoadingTipWindow"); }
    double Bar() const {
        return Vyx::FGUIExt::GetComponet<gui::GProgressBar>(loading, "m_proBar")->value();
    }
    std::string Page(gui::GComponent* owner, const char* controller) const {
        return owner->GetController(controller)->selectedPage();
    }
    /// Frames until the loading window closes; the seconds it took.
    float RunUntilClosed(float limit) {
        int frames = 0;
        while (LoadingOpen() && frames < static_cast<int>(limit * 60.0f)) {
            Frames(1);
            ++frames;
        }
        return static_cast<float>(frames) / 60.0f;
    }

    // The window opened last. Bar and the taps use it without a null check, so Open has to come
    // first.
    LoadingWindow* loading = nullptr;
    // Counts over the whole test, so tests that open several windows set it back to 0 between
    // rounds.
    int completed = 0;
};

struct TimingCase {
    bool firstLaunch;
    bool sdkReady;
    float seconds;  // until the window closes: 0.1 s after the bar is full, or at the time out
    // In seconds: 0.04 allows a little over two frames, 0.07 about four.
    float tolerance;
};

TEST_F(LoadingWindowTest, TheBarFillsInTheTimeOfTheLaunch) {
    // A ready SDK makes no difference on a later launch, 3.1 s either way. On the first launch it
    // shortens the wait from about 5 s to 1.1 s.
    const TimingCase cases[] = {
        {false, false, 3.1f, 0.04f},
        {false, true, 3.1f, 0.04f},
        {true, false, 5.05f, 0.07f},  // the bar is full at the time out give or take a frame
        {true, true, 1.1f, 0.04f}};
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstLaunch) + " ready " + std::to_string(c.sdkReady));
        loadingReady = c.sdkReady;
        completed = 0;
        Open(c.firstLaunch);
        EXPECT_EQ(Bar(), 0.0);
        EXPECT_NEAR(RunUntilClosed(8.0f), c.seconds, c.tolerance);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(data->IsFirstLogin());
        // Nobody touched the box, which starts ticked, so no case may lead to the prompt.
        EXPECT_FALSE(TipOpen());
    }
}

TEST_F(LoadingWindowTest, ClosesOnlyATenthOfASecondAfterTheFullBar) {
    Open(false);
    Seconds(3.0f);
    // One frame beyond the 3 s makes sure the bar is full in spite of rounding, yet stays well
    // inside the last tenth of a second.
    Frames(1);
    EXPECT_NEAR(Bar(), 100.0, 0.01);
    EXPECT_TRUE(LoadingOpen());
    EXPECT_EQ(completed, 0);
    Seconds(0.1f);
    EXPECT_FALSE(LoadingOpen());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Logged("statics s_load"));
}

TEST_F(LoadingWindowTest, PagesFollowTheLaunchAndThePlatform) {
    ios = true;
    Open(true);
    auto* node = Vyx::FGUIExt::GetComponet<gui::GComponent>(loading, "mTextBtnNode");
    EXPECT_EQ(Page(loading, "platform"), "ios");
    EXPECT_EQ(Page(loading, "isFirstOpen"), "yes");
    EXPECT_EQ(Page(node, "tab"), "no");
    EXPECT_EQ(
        Page(Vyx::FGUIExt::GetComponet<gui::GComponent>(loading, "mTextBtnNode/m_btn"), "state"),
        "ok");
    loading->Close();
    ios = false;
    Open(false);
    // Looked up again because the earlier pointer belongs to the window just closed.
    node = Vyx::FGUIExt::GetComponet<gui::GComponent>(loading, "mTextBtnNode");
    EXPECT_EQ(Page(loading, "platform"), "android");
    EXPECT_EQ(Page(loading, "isFirstOpen"), "no");
    EXPECT_EQ(Page(node, "tab"), "yes");
}

TEST_F(LoadingWindowTest, LinksOpenPrivacyAndTerms) {
    Open(true);
    Tap(loading, "mTextBtnNode/policyBtn");
    Tap(loading, "mTextBtnNode/termsBtn");
    EXPECT_TRUE(Logged("privacy"));
    EXPECT_TRUE(Logged("terms"));
}

TEST_F(LoadingWindowTest, UntickedBoxAsksAgainAndAcceptingStartsTheGame) {
    Open(true);
    Tap(loading, "mTextBtnNode/m_btn");
    EXPECT_EQ(
        Page(Vyx::FGUIExt::GetComponet<gui::GComponent>(loading, "mTextBtnNode/m_btn"), "state"),
        "no");
    // Lies beyond the first launch's time out of about 5 s plus the closing delay, so the window
    // has had to decide by now.
    Seconds(5.3f);
    ASSERT_TRUE(TipOpen());
    EXPECT_TRUE(LoadingOpen());
    EXPECT_EQ(completed, 0);
    // Reaching the end of the bar is not enough: the flag stays set until the player agrees.
    EXPECT_TRUE(data->IsFirstLogin());
    Tap(Tip(), "text_note/policyBtn");
    EXPECT_TRUE(Logged("privacy"));
    Tap(Tip(), "m_btnYes");
    EXPECT_FALSE(TipOpen());
    EXPECT_FALSE(LoadingOpen());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(data->IsFirstLogin());
    EXPECT_FALSE(Vyx::FUIPackage::HasEntry("Loading"));
}

TEST_F(LoadingWindowTest, DecliningQuitsOnAndroidAndOnlyClosesOnIos) {
    for (const bool onIos : {false, true}) {
        SCOPED_TRACE(onIos);
        ios = onIos;
        // Logged searches the journal, so the quit of the Android round would otherwise be found
        // in the iOS round too.
        journal.clear();
        Open(true);
        Tap(loading, "mTextBtnNode/m_btn");
        Seconds(5.3f);
        ASSERT_TRUE(TipOpen());
        Tap(Tip(), onIos ? "m_btnClose" : "m_btnNo");
        EXPECT_FALSE(TipOpen());
        EXPECT_EQ(Logged("quit"), !onIos);
        EXPECT_TRUE(LoadingOpen());  // stays at 100 % until the box is ticked
        EXPECT_EQ(completed, 0);
        // The bar is already full, so ticking the box finishes the launch at once, without another
        // frame.
        Tap(loading, "mTextBtnNode/m_btn");
        EXPECT_FALSE(LoadingOpen());
        EXPECT_EQ(completed, 1);
        completed = 0;
    }
}

TEST_F(LoadingWindowTest, TickingWhileThePromptIsOpenStartsOnceAndAcceptChangesNothing) {
    Open(true);
    Tap(loading, "mTextBtnNode/m_btn");
    Seconds(5.3f);
    ASSERT_TRUE(TipOpen());
    // The prompt's backdrop covers the box, so the click comes straight to the box.
    gui::EventContext click;
    // Calling the click event directly skips the search for the topmost element, which Tap would
    // depend on.
    Vyx::FGUIExt::GetComponet(loading, "mTextBtnNode/m_btn")->onClick().Call(click);
    EXPECT_FALSE(LoadingOpen());
    EXPECT_TRUE(TipOpen());
    EXPECT_EQ(completed, 1);
    Tap(Tip(), "m_btnYes");  // the loading window is gone: nothing more happens
    EXPECT_FALSE(TipOpen());
    EXPECT_EQ(completed, 1);
}

TEST_F(LoadingWindowTest, UntickingDuringTheLastTenthDoesNotCountAsAgreeing) {
    loadingReady = true;
    Open(true);  // the box shows on the first launch only
    // Waits on the bar itself instead of a fixed time, so the tap below falls between the full bar
    // and the closing 0.1 s later.
    while (Bar() < 99.99) {
        Frames(1);
    }
    Tap(loading, "mTextBtnNode/m_btn");  // now unticked
    EXPECT_TRUE(LoadingOpen());
    // Longer than the remaining tenth. The box is therefore judged when the window is about to
    // close, not when the bar fills.
    Seconds(0.2f);
    EXPECT_TRUE(TipOpen());
    EXPECT_EQ(completed, 0);
}

TEST_F(LoadingWindowTest, QuittingBeforeTheEndKeepsTheFirstLaunch) {
    Open(true);
    Seconds(2.0f);
    loading->Close();  // the app goes away with the window
    // Together with the first 2 s this passes the time out, so a timer that outlived the window
    // would show up as a completion.
    Seconds(4.0f);
    EXPECT_TRUE(data->IsFirstLogin());
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace windowstest

/*
 * Checks the main window against the game data: score and best score, power-up stock, the
 * operating hint, the corner buttons and the open lane in the middle. Changes reach the window
 * through events while it is shown, so most tests change the data and read the texts back without
 * running a frame. Closing only hides this window. The same object comes back on the next Open,
 * having ignored the events in between, and reads the current values afresh.
 */
#include <string>

#include "gui/Controller.h"
#include "gui/GRoot.h"
#include "ui/windows/MainWindow.h"
#include "windows/WindowsFixture.h"

namespace windowstest {
namespace {

class MainWindowTest : public WindowsFixture {
protected:
    Vyx::FWindow* Open() {
        Vyx::FWindow* window = Vyx::WinFty::OpenMainWindow();
        EXPECT_NE(dynamic_cast<Vyx::MainWindow*>(window), nullptr);
        return window;
    }
    std::string Text(const std::string& path) const {
        return Vyx::FGUIExt::GetComponet(main, path)->text();
    }
    // The controller page tells how the score stands: "yes" when it is itself the best, "no" when
    // a higher best is shown beside it.
    std::string Page() const {
        return Vyx::FGUIExt::GetComponet<gui::GComponent>(main, "ScoreInfo")
            ->GetController("best")
            ->selectedPage();
    }
    bool Visible(const std::string& path) const {
        return Vyx::FGUIExt::GetComponet(main, path)->visible();
    }

    // Text, Page and Visible all read this pointer, so each test stores the result of Open here
    // first.
    Vyx::FWindow* main = nullptr;
};

TEST_F(MainWindowTest, FreshGameShowsTheScoreAsTheBest) {
    main = Open();
    EXPECT_EQ(Text("ScoreInfo/score"), "0");
    EXPECT_EQ(Page(), "yes");
}

TEST_F(MainWindowTest, PowerUpButtonsShowTheStockAndFollowItsChanges) {
    data->SetBombCount(2);
    main = Open();
    EXPECT_EQ(Text("Bomb/btn_icon/title"), "2");
    // No stock was set for this one, and its title is empty, not "0".
    EXPECT_EQ(Text("Magent/btn_icon/title"), "");
    data->SetBombCount(1);  // a loss shows at once
    EXPECT_EQ(Text("Bomb/btn_icon/title"), "1");
}

TEST_F(MainWindowTest, ScoreBelowTheBestShowsTheBestOnPageNo) {
    data->SetBestScore(300);
    data->SetScore(120);
    main = Open();
    EXPECT_EQ(Text("ScoreInfo/score"), "120");
    EXPECT_EQ(Page(), "no");
    EXPECT_EQ(Text("ScoreInfo/bestScore"), "Best: 300");
    EXPECT_TRUE(Vyx::FGUIExt::GetComponet(main, "ScoreInfo/bestScore")->finalVisible());
}

TEST_F(MainWindowTest, BeatingTheBestSwitchesToYesInTheSameEvent) {
    data->SetBestScore(300);
    data->SetScore(290);
    main = Open();
    ASSERT_EQ(Page(), "no");
    // Setting 306 over a best of 300 raises the best as well, which the restart below relies on:
    // the score drops to 0 while the best reads 306.
    data->SetScore(306);  // no frame in between
    EXPECT_EQ(Text("ScoreInfo/score"), "306");
    EXPECT_EQ(Page(), "yes");
    data->SetScore(0);  // a restart: best stays 306
    EXPECT_EQ(Page(), "no");
    EXPECT_EQ(Text("ScoreInfo/bestScore"), "Best: 306");
}

TEST_F(MainWindowTest, DebugButtonFollowsTheLogSwitch) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // The same window object is shown in both rounds, so the switch has to be read at every
        // showing and not just when the window is built.
        needLog = on;
        main = Open();
        EXPECT_EQ(Visible("btnTest"), on);
        main->Close();
    }
}

TEST_F(MainWindowTest, OperatingHintFollowsShowOperateTipsWhileShown) {
    main = Open();
    EXPECT_FALSE(Visible("OperateTips"));
    Vyx::EventManager::TriggerEvent(Vyx::EventKey::ShowOperateTips, true);
    EXPECT_TRUE(Visible("OperateTips"));
    Vyx::EventManager::TriggerEvent(Vyx::EventKey::ShowOperateTips, false);
    EXPECT_FALSE(Visible("OperateTips"));

    // Hidden, the window no longer listens; shown again, it hides the hint and listens once.
    main->Close();
    // The manager still holds the closed window, which is why main may be used further down.
    EXPECT_EQ(Vyx::FUIMgr::Instance().Get("MainWindow"), main);
    Vyx::EventManager::TriggerEvent(Vyx::EventKey::ShowOperateTips, true);
    EXPECT_FALSE(Visible("OperateTips"));
    // The change arrives while the window is hidden: the text keeps its old "0" until Open reads
    // the score again and shows "50".
    data->SetScore(50);
    EXPECT_EQ(Text("ScoreInfo/score"), "0");
    EXPECT_EQ(Open(), main);
    // The request sent while hidden is not made up for; the hint starts hidden at every showing.
    EXPECT_FALSE(Visible("OperateTips"));
    EXPECT_EQ(Text("ScoreInfo/score"), "50");
    Vyx::EventManager::TriggerEvent(Vyx::EventKey::ShowOperateTips, true);
    EXPECT_TRUE(Visible("OperateTips"));
}

// A window over the lane (settings, game over) hides the hint until it leaves.
TEST_F(MainWindowTest, OperatingHintHidesWhileAWindowCoversTheLane) {
    main = Open();
    Vyx::EventManager::TriggerEvent(Vyx::EventKey::ShowOperateTips, true);
    ASSERT_TRUE(Visible("OperateTips"));
    Vyx::FWindow* over = Vyx::WinFty::OpenGameOverWindow();
    ASSERT_NE(over, nullptr);
    // The root is updated after opening and again after closing, and only then is the hint
    // checked. No second event is sent, so the window has to remember that the hint was asked for.
    gui::GRoot::inst().Update(0.02f, 0.02f);
    EXPECT_FALSE(Visible("OperateTips"));
    over->Close();
    gui::GRoot::inst().Update(0.02f, 0.02f);
    EXPECT_TRUE(Visible("OperateTips")) << "asked for and uncovered again";
}

TEST_F(MainWindowTest, ShowingAsksForTheBannerAndIsNoPopUp) {
    main = Open();
    // An exact list: one banner request, one page entry, then the opening itself, in this order.
    const std::vector<std::string> expected = {"banner bn_0", "page show 1 bn_0",
                                               "OpenWindow MainWindow"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(Vyx::FUIMgr::Instance().HasPopUpWindow());
}

// A corner button and everything one tap on it may write to the journal, in order.
struct ButtonCase {
    const char* path;
    std::vector<std::string> calls;
};

TEST_F(MainWindowTest, CornerButtonsOpenTheirWindowsWithTheirAnalytics) {
    // Has to be set before opening, because btnTest is visible only with the log switch on.
    needLog = true;
    main = Open();
    const ButtonCase cases[] = {
        {"btnSetting", {"open SettingWindow", "statics c_index 1"}},
        {"btnSkin", {"open SkinUnlockWindow", "statics c_index 7"}},
        {"btnTest", {"open TestWindow"}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Drops the entries of the opening and of the previous button, so each comparison covers a
        // single tap.
        journal.clear();
        Tap(main, c.path);
        EXPECT_EQ(journal, c.calls);
    }
}

TEST_F(MainWindowTest, TheLaneBetweenTheControlsLetsTouchesThrough) {
    main = Open();
    const gui::GRoot& root = gui::GRoot::inst();
    // Two points on the vertical centre line of the 1080 wide layout and one near the left edge. A
    // full-screen element that caught touches would make all three fail.
    for (const gui::Vec2 lane : {gui::Vec2{540, 1000}, gui::Vec2{540, 1500}, gui::Vec2{100, 700}}) {
        EXPECT_FALSE(root.IsOverUI(lane)) << lane.x << "," << lane.y;
    }
    for (const char* control : {"btnSetting", "btnSkin", "Bomb/btn_icon", "Magent/btn_add"}) {
        const gui::GObject* c = Vyx::FGUIExt::GetComponet(main, control);
        // The centre is taken in the control's own coordinates and then converted, since nested
        // controls are placed relative to their parent. A control of 100 by 60 is probed at its
        // local point (50, 30).
        EXPECT_TRUE(root.IsOverUI(c->LocalToGlobal({c->width() / 2, c->height() / 2}))) << control;
    }
}

}  // namespace
}  // namespace windowstest

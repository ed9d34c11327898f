/*
 * Presses the switches and links of the settings window and checks that the shown page, the stored
 * setting and the recorded call agree. Music, sound and the restart interstitial go through hooks
 * into fixture or test variables, while vibration lives in the game data. The window reads the
 * stored values when it opens, so a test that needs other values sets them first. Each press
 * reports its own c_setting number.
 */
#include <string>

#include "gui/Controller.h"
#include "gui/GButton.h"
#include "tests/rewards/RewardsFixture.h"
#include "ui/windows/SettingWindow.h"

namespace rewardstest {
namespace {

class SettingWindowTest : public RewardsFixture {
protected:
    Vyx::SettingWindow& OpenSettings() {
        Vyx::WinFty::OpenSettingWindow();
        auto* w = Open<Vyx::SettingWindow>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static gui::Controller* Switch(Vyx::SettingWindow& w, const char* button) {
        return w.GetChild(button)->asCom()->GetController("switch");
    }
    static std::string Page(Vyx::SettingWindow& w, const char* button) {
        return Switch(w, button)->selectedPage();
    }
};

TEST_F(SettingWindowTest, SwitchesShowTheStoredSettingsWhenOpened) {
    music = false;
    effects = true;
    data->SetIsVibrate(false);
    auto& w = OpenSettings();
    EXPECT_EQ(Page(w, "btn_music"), "off");
    EXPECT_EQ(Page(w, "btn_sound"), "on");
    EXPECT_EQ(Page(w, "btn_shock"), "off");
}

TEST_F(SettingWindowTest, MusicPressedTwiceIsOnAgainAndStoredTwice) {
    auto& w = OpenSettings();
    Tap(w.GetChild("btn_music"));
    EXPECT_FALSE(music);
    EXPECT_EQ(Page(w, "btn_music"), "off");
    Tap(w.GetChild("btn_music"));
    EXPECT_TRUE(music);
    EXPECT_EQ(Page(w, "btn_music"), "on");
    EXPECT_EQ(storedMusic, 2);
    EXPECT_EQ(Count("c_setting 1"), 2);
}

TEST_F(SettingWindowTest, SoundOffSilencesTheButtonsOfEveryWindow) {
    auto& w = OpenSettings();
    Tap(w.GetChild("btn_sound"));
    EXPECT_FALSE(effects);
    // The volume belongs to the UI configuration and not to this window, which is why the switch
    // reaches the buttons of other windows too.
    EXPECT_EQ(gui::UIConfig::soundVolume(), 0.0f);
    EXPECT_EQ(Page(w, "btn_sound"), "off");
    Tap(w.GetChild("btn_sound"));
    EXPECT_EQ(gui::UIConfig::soundVolume(), 1.0f);
}

TEST_F(SettingWindowTest, ASwitchPageChangedFromOutsideReturnsToTheStoredState) {
    auto& w = OpenSettings();
    // Changes the page without a press, so the stored setting is untouched and the window has to
    // put its page back.
    Switch(w, "btn_shock")->SetSelectedPage("off");
    EXPECT_EQ(Page(w, "btn_shock"), "on");
    EXPECT_TRUE(data->IsVibrate());
}

TEST_F(SettingWindowTest, VibrationSurvivesARestartOfTheApp) {
    Tap(OpenSettings().GetChild("btn_shock"));
    EXPECT_FALSE(data->IsVibrate());
    EXPECT_EQ(Count("c_setting 3"), 1);
    Vyx::SaveGameManager::Instance().Save();
    Vyx::FUIMgr::Instance().CloseWindow("SettingWindow");
    // Dropping both singletons after the save imitates a new start of the app. The data pointer is
    // stale from here on, so the checks below ask for the instance again.
    Vyx::GameData::ResetInstance();
    Vyx::SaveGameManager::ResetInstance();
    EXPECT_FALSE(Vyx::GameData::Instance().IsVibrate());
    EXPECT_EQ(Page(OpenSettings(), "btn_shock"), "off");
}

TEST_F(SettingWindowTest, LinksAndConfirmSendTheirNumbersFirst) {
    auto& w = OpenSettings();
    Tap(w.GetChild("btn_privacy_policy"));
    Tap(w.GetChild("btn_terms_of_use"));
    Tap(w.GetChild("btn_confirm"));
    // The full list fixes the order: each link reports its number before it jumps, and opening the
    // window records nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"c_setting 4", "Jump2PrivacyCenter", "c_setting 5",
                                               "Jump2TermsUseCenter", "c_setting 7"}));
    EXPECT_FALSE(IsOpen("SettingWindow"));
}

TEST_F(SettingWindowTest, RestartStartsTheNewGameAndThenCloses) {
    Vyx::CubeMgr& field = Vyx::LaneBuilder::Build();
    field.Init();
    Seconds(3.0f);
    data->SetScore(500);
    bool openDuringRestart = false;
    // The hook runs in the middle of the restart, so it can note whether the window is still open
    // at that moment.
    Vyx::PlayHooks::Get().showRestartAd = [&] { openDuringRestart = IsOpen("SettingWindow"); };
    Tap(OpenSettings().GetChild("btn_restart_level"));
    EXPECT_TRUE(openDuringRestart);
    EXPECT_FALSE(IsOpen("SettingWindow"));
    EXPECT_EQ(data->Score(), 0);
    EXPECT_EQ(Count("c_setting 6"), 1);
}

}  // namespace
}  // namespace rewardstest

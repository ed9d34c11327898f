/*
 * Starts the game headless with the default services and the registered windows, then checks what
 * is open and what remains after Bootstrap::Shutdown. Progress is made frame by frame, with a
 * limit on each wait so that a stuck start-up fails instead of hanging. These tests also touch
 * GUI, SDK and table state that BootFixture does not reset, so the fixture clears it itself.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/crash/CrashReporter.h"
#include "engine/input/Input.h"
#include "framework/EventManager.h"
#include "game/boot/Bootstrap.h"
#include "game/play/GameCfg.h"
#include "game/play/PlayHooks.h"
#include "gui/GRoot.h"
#include "gui/UIPackage.h"
#include "sdk/GameTagHelper.h"
#include "sdk/SdkMgr.h"
#include "tables/CubeMatrixSettings.h"
#include "tests/boot/BootFixture.h"
#include "ui/FUIMgr.h"
#include "ui/FUIPackage.h"
#include "ui/WinFty.h"
#include "ui/windows/RegisterWindows.h"

namespace boottest {
namespace {

class ShutdownTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        // Replaces the recording services that the base class has just installed. The sound output
        // is left alone and still writes into `calls`.
        Vyx::StartupServices::Use(Vyx::StartupServices::Defaults());
        gui::GRoot::ResetForTests();
        Vyx::RegisterWindows();
    }
    void TearDown() override {
        // Windows go first, while the event bus still exists: the base TearDown resets the bus,
        // and the main window's buttons use it as they are destroyed.
        Vyx::FUIMgr::ResetInstance();
        Vyx::FUIPackage::RemoveAllPackage();
        Vyx::WinFty::UnregisterAll();
        gui::GRoot::ResetForTests();
        gui::UIPackage::RemoveAllPackages();
        BootFixture::TearDown();
        Vyx::PlayHooks::Reset();
        Sdk::SdkMgr::ResetForTests();
        Vyx::GameTagHelper::ResetForTests();
        AppSettings::CubeMatrixSettings::ResetInstance();
        Vyx::GameCfg::ResetForTests();  // it keeps rows of the table just dropped
    }

    void BringUp() {
        Vyx::Bootstrap::BringUpHeadless({dir_, 3});
        gui::GRoot::AttachToEngine();
    }
    static bool RunUntilOpen(const std::string& window, int frames) {
        // The window is tested before each frame, so one that is already open costs no frame. The
        // final query also catches a window that opened on the last one.
        for (int i = 0; i < frames && !Vyx::FUIMgr::Instance().IsOpen(window); ++i) {
            Frames(1);
        }
        return Vyx::FUIMgr::Instance().IsOpen(window);
    }
};

TEST_F(ShutdownTest, StartUpShowsTheLoadingWindowThenTheMainWindow) {
    BringUp();
    ASSERT_TRUE(RunUntilOpen("LoadingWindow", 5));
    EXPECT_FALSE(Vyx::FUIMgr::Instance().IsOpen("MainWindow"));
    Frames(30);
    EXPECT_FALSE(Vyx::FUIMgr::Instance().IsOpen("MainWindow")) << "not before the bar is full";
    // Up to 600 frames, which is ten seconds of game time.
    ASSERT_TRUE(RunUntilOpen("MainWindow", 10 * 60)) << "the completed load opens the game";
    EXPECT_EQ(Vyx::FUIMgr::Instance().Get("LoadingWindow"), nullptr);
    Vyx::Bootstrap::Shutdown();
}

// The process ends by destroying its singletons in no chosen order; the main window's power-up
// buttons talk to the event bus when they go, so they must be gone before it.
TEST_F(ShutdownTest, TheMainWindowAndTheSceneGoBeforeTheBus) {
    BringUp();
    ASSERT_TRUE(RunUntilOpen("MainWindow", 10 * 60));
    // A weak pointer does not keep the window alive, so its expiry proves that no owner is left.
    const std::weak_ptr<gui::GObject> main =
        Vyx::FUIMgr::Instance().Get("MainWindow")->weak_from_this();

    Vyx::Bootstrap::Shutdown();
    EXPECT_TRUE(main.expired());
    EXPECT_EQ(Vyx::FUIMgr::Instance().Get("MainWindow"), nullptr);
    EXPECT_EQ(engine::Engine::Instance().ObjectCount(), 0u);
    EXPECT_EQ(gui::GRoot::inst().numChildren(), 0);

    // What static destruction does next: the bus goes, and nothing is left to reach it.
    Vyx::EventManager::ResetInstance();
    Vyx::FUIMgr::ResetInstance();
    // Asked after the window manager is gone as well, so a bus created again during that reset
    // would be noticed.
    EXPECT_FALSE(Vyx::EventManager::HasInstance());
}

TEST_F(ShutdownTest, StartUpTakesOneFingerAndArmsTheCrashReporter) {
    // Set to true first, so that false afterwards can only come from the start-up. The last line
    // restores it for later tests.
    engine::Input::SetMultiTouchEnabled(true);
    BringUp();
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_TRUE(engine::CrashReporter::IsInitialized());
    EXPECT_NE(engine::Audio::Null(), nullptr) << "headless never opens a sound device";
    engine::Input::SetMultiTouchEnabled(true);
}

}  // namespace
}  // namespace boottest

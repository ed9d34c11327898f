#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "framework/EventManager.h"
#include "game/boot/Bootstrap.h"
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
        Vyx::StartupServices::Use(Vyx::StartupServices::Defaults());
        gui::GRoot::ResetForTests();
        Vyx::RegisterWindows();
    }
    void TearDown() override {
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
    }
};

// The process ends by destroying its singletons in no chosen order; the main window's power-up
// buttons talk to the event bus when they go, so they must be gone before it.
TEST_F(ShutdownTest, TheMainWindowAndTheSceneGoBeforeTheBus) {
    Vyx::Bootstrap::BringUpHeadless({dir_, 3});
    gui::GRoot::AttachToEngine();
    Frames(2);
    ASSERT_NE(Vyx::WinFty::OpenMainWindow(), nullptr);
    Frames(120);
    ASSERT_TRUE(Vyx::FUIMgr::Instance().IsOpen("MainWindow"));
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
    EXPECT_FALSE(Vyx::EventManager::HasInstance());
}

}  // namespace
}  // namespace boottest

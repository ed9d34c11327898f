#include <string>

#include "engine/Log.h"
#include "gui/UIPackage.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewardstest {
namespace {

class PackagesTest : public RewardsFixture {};

// A window whose package lacks a child, controller or transition it names logs the name and
// goes on half-working; every one of these windows must open and find everything.
TEST_F(PackagesTest, EveryWindowFindsAllItNames) {
    Vyx::FUIPackage::AddPackage("Common", true);
    data->SetUnLockCubeNumber(4096);
    engine::LogCapture log;
    Vyx::WinFty::OpenCubeCreatedWindow(1024, false);
    Vyx::WinFty::OpenCubeCreatedWindow(2048, true);
    Vyx::WinFty::OpenMaxCubeWindow();
    Vyx::WinFty::OpenUnlockSkinWindow(0);
    Vyx::WinFty::OpenSettingWindow();
    Vyx::WinFty::OpenEvaluateWindow(1);
    Vyx::WinFty::OpenGuideWindow({100.0f, 100.0f});
    Vyx::WinFty::OpenFreePropsWindow("bomb");
    Vyx::WinFty::OpenStartGameWindow();
    Vyx::WinFty::OpenTestWindow();
    Seconds(2.0f);
    for (const char* name :
         {"CubeCreatedWindow", "MaxCubeWindow", "SkinUnlockWindow", "SettingWindow",
          "EvaluateWindow", "GuideWindow", "FreePropsWindow", "StartGameWindow", "TestWindow"}) {
        EXPECT_TRUE(IsOpen(name)) << name;
    }
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

}  // namespace
}  // namespace rewardstest

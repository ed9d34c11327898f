#include "ui/windows/RegisterWindows.h"

#include "engine/Log.h"
#include "framework/Loom.h"
#include "game/boot/StartupServices.h"
#include "game/play/CubeMgr.h"
#include "game/play/PlayHooks.h"
#include "gui/UIConfig.h"
#include "tables/LocalizationCfg.h"
#include "ui/FUIMgr.h"
#include "ui/WinFty.h"
#include "ui/windows/CubeCreateWindowMgr.h"
#include "ui/windows/CubeCreatedWindow.h"
#include "ui/windows/EvaluateWindow.h"
#include "ui/windows/FreePropsWindow.h"
#include "ui/windows/GameOverWindow.h"
#include "ui/windows/GuideWindow.h"
#include "ui/windows/LoadingTipWindow.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MaxCubeWindow.h"
#include "ui/windows/SettingWindow.h"
#include "ui/windows/SkinUnlockWindow.h"
#include "ui/windows/StartGameWindow.h"
#include "ui/windows/TestWindow.h"
#include "ui/windows/WindowServicesSdk.h"

namespace Vyx {

namespace {

void RegisterRewardWindows() {
    WinFty::Register<CubeCreate::CubeCreatedWindow>();
    WinFty::Register<MaxCubeWindow>();
    WinFty::Register<::UI::Skin::SkinUnlockWindow>();
    WinFty::Register<SettingWindow>();
    WinFty::Register<UI::Evaluate::EvaluateWindow>();
    WinFty::Register<GuideWindow>();
    WinFty::Register<FreeProps::FreePropsWindow>();
    WinFty::Register<StartGame::StartGameWindow>();
    WinFty::Register<TestWindow>();

    PlayHooks& hooks = PlayHooks::Get();
    hooks.checkShowCubeWindow = [](int number, bool first) {
        CubeCreate::CubeCreateWindowMgr::Instance().CheckShow(number, first);
    };
    hooks.openMaxCubeWindow = [] { WinFty::OpenMaxCubeWindow(); };
    hooks.isGuiding = [] { return GuideWindow::IsGuiding; };
}

// A game that is over waits for the player's answer in its window. Without the window nobody
// could answer and no launch would ever be taken again, so the game is given up as "No thanks"
// would give it up. Next frame: the opening may come from inside the field's own update.
void RegisterGameOverWindow() {
    WinFty::Register("GameOverWindow", [](std::string_view package, std::string_view component,
                                          std::any data) -> FWindow* {
        FWindow* window =
            FUIMgr::Instance().OpenWindow<GameOverWindow>(package, component, std::move(data));
        if (window == nullptr) {
            engine::Log::Error("GameOverWindow cannot open; the game is over, a new one starts");
            Loom::QueueOnMainThread([] {
                if (CubeMgr* field = CubeMgr::Instance(); field != nullptr) {
                    field->Restart(1);
                }
            });
        }
        return window;
    });
}

// Start-up cannot see the window classes; the loading window's completion is set here.
void WireStartupLoadingWindow() {
    StartupServices::Current().openLoadingWindow = [](std::function<void()> onLoadingCompleted) {
        auto* loading = dynamic_cast<UI::Loading::LoadingWindow*>(WinFty::OpenLoadingWindow());
        if (loading == nullptr) {
            Loom::QueueOnMainThread(std::move(onLoadingCompleted));  // failure already logged
            return;
        }
        loading->onLoadingCompleted = std::move(onLoadingCompleted);
    };
}

}  // namespace

void RegisterWindows() {
    WinFty::Register<MainWindow>();
    RegisterGameOverWindow();
    WinFty::Register<UI::Loading::LoadingWindow>();
    WinFty::Register<UI::Loading::LoadingTipWindow>();
    WireWindowServicesToSdk();
    RegisterRewardWindows();
    WireStartupLoadingWindow();
    // Every text the packages name by row comes from the table, in the player's language.
    gui::UIConfig::SetTextSource([](int id) { return LocalizationCfg::GetValue(id); });
}

}  // namespace Vyx

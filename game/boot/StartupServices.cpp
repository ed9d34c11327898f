#include "game/boot/StartupServices.h"

#include <utility>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/crash/CrashReporter.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "framework/Loom.h"
#include "framework/SoundManager.h"
#include "game/boot/SceneMgr.h"
#include "game/fx/SoundMgr.h"
#include "game/play/CubeMgr.h"
#include "game/play/PhysicsMgr.h"
#include "gui/UIConfig.h"
#include "sdk/ABService.h"
#include "sdk/AdPosition.h"
#include "sdk/DebugUtils.h"
#include "sdk/GameTagHelper.h"
#include "tables/LocalizationCfg.h"
#include "ui/CmmTips.h"
#include "ui/FUIMgr.h"
#include "ui/FUIPackage.h"
#include "ui/FWindow.h"
#include "ui/WinFty.h"

namespace Vyx {

namespace {

// Play follows one finger. The 60 frames a second and the portrait screen are fixed by the
// app's frame loop and window: there is nothing to set for them here.
void ConfigureDevice() {
    engine::Input::SetMultiTouchEnabled(false);
}

// "Progress is NOT being saved" in the player's language.
constexpr int kProgressNotSavedText = 354;

// The log and a window title are out of sight on a phone or in the browser: say it in the game.
void TellIfProgressIsNotSaved() {
    if (engine::PlayerPrefs::Store().SavingOff()) {
        CmmTips::Show(LocalizationCfg::GetValue(kProgressNotSavedText));
    }
}

bool IsPopUp(const std::string& windowName) {
    const FWindow* window = FUIMgr::Instance().Get(windowName);
    return window != nullptr && window->windowType() == FWindowType::PopUp;
}

void InitCubeMgr() {
    if (CubeMgr* cubeMgr = CubeMgr::Instance()) {
        cubeMgr->Init();
    } else {
        engine::Log::Error("start-up: the game scene has no CubeMgr");
    }
}

}  // namespace

StartupServices StartupServices::Defaults() {
    StartupServices s;
    s.configureDevice = ConfigureDevice;
    s.canPlayEffectSound = [] { return SoundManager::Instance().CanPlayEffectSound(); };
    s.setUiSoundVolume = [](float volume) { gui::UIConfig::SetSoundVolume(volume); };
    s.onGameInit = [] { GameTagHelper::OnGameInit(); };
    s.crashAppId = [] { return GameTagHelper::GetBuglyId(); };
    // Reports go to the data folder, next to the player's record.
    s.initCrashReporter = [](const std::string& appId) {
        engine::CrashReporter::Init(appId, engine::PlayerPrefs::Store().File().parent_path());
    };
    s.debugLog = [](const std::string& message) { Sdk::DebugUtils::Log(message); };

    s.registerFont = [](const std::string& resource, const std::string& name) {
        gui::UIConfig::RegisterFont(name, resource);
    };
    s.addPackage = [](const std::string& name, bool isDestroy) {
        FUIPackage::AddPackage(name, isDestroy);
    };
    s.loadOpenAd = [] { GameTagHelper::LoadOpenAd(); };
    s.enableTextOutline = [] { gui::UIConfig::SetEnhancedTextOutline(true); };
    // The windows layer installs the real one (RegisterWindows); without it the load counts as
    // completed in the next frame.
    s.openLoadingWindow = [](std::function<void()> onLoadingCompleted) {
        engine::Log::Info("start-up: no loading window installed, completing next frame");
        Loom::QueueOnMainThread(std::move(onLoadingCompleted));
    };
    s.setBannerVisible = [](bool visible) { GameTagHelper::SetBannerVisible(visible); };
    s.loadBannerAd = [] { GameTagHelper::LoadAd(AdPosition::AdPosition_Banner); };

    s.playBgm = [] { SoundMgr::PlayBGM(); };
    s.openMainWindow = [] {
        WinFty::OpenMainWindow();
        TellIfProgressIsNotSaved();
    };
    s.initCubeMgr = InitCubeMgr;
    s.statics512 = [](const std::string& eventName) {
        GameTagHelper::Statics512(eventName, std::string(), std::string(), {});
    };
    s.onGameEnter = [] { GameTagHelper::OnGameEnter(); };
    s.showOpenAd = [] { GameTagHelper::ShowOpenAd(); };
    s.initSceneMgr = [] {
        if (SceneMgr* sceneMgr = SceneMgr::Instance()) {
            sceneMgr->Init();
        } else {
            engine::Log::Error("start-up: the game scene has no SceneMgr");
        }
    };
    s.initPhysicsMgr = [] { PhysicsMgr::Init(); };
    s.loadRewardAd = [] { GameTagHelper::LoadRewardAd(AdPosition::AdPosition_Reward); };

    s.isPopUpWindow = IsPopUp;
    s.hasPopUpWindow = [] { return FUIMgr::Instance().HasPopUpWindow(); };
    s.propsGuide = [] { return ABService::GetPropsGuide(); };
    s.setAutoSimulation = [](bool on) { engine::Physics::SetAutoSimulation(on); };
    return s;
}

StartupServices& StartupServices::Current() {
    static StartupServices services = Defaults();
    return services;
}

void StartupServices::Use(StartupServices services) {
    Current() = std::move(services);
}

}  // namespace Vyx

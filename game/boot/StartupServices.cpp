#include "game/boot/StartupServices.h"

#include <utility>

#include "engine/Log.h"
#include "framework/Loom.h"
#include "game/boot/SceneMgr.h"
#include "game/fx/SoundMgr.h"

namespace Vyx {

namespace {

// Services whose owners have not landed yet: the call is logged so a run shows what it skipped.
std::function<void()> Pending(std::string what) {
    return [what = std::move(what)] { engine::Log::Info("start-up: " + what + " (not wired)"); };
}

}  // namespace

StartupServices StartupServices::Defaults() {
    StartupServices s;
    s.configureDevice = Pending("device settings");
    s.canPlayEffectSound = [] { return true; };
    s.setUiSoundVolume = [](float) {};
    s.onGameInit = Pending("GameTagHelper.OnGameInit");
    s.crashAppId = [] { return std::string(); };
    s.initCrashReporter = [](const std::string&) {};
    s.debugLog = [](const std::string& message) { engine::Log::Info(message); };

    s.registerFont = [](const std::string&, const std::string&) {};
    s.addPackage = [](const std::string&, bool) {};
    s.loadOpenAd = Pending("GameTagHelper.LoadOpenAd");
    s.enableTextOutline = [] {};
    // Without the loading window the load counts as completed in the next frame.
    s.openLoadingWindow = [](std::function<void()> onLoadingCompleted) {
        engine::Log::Info("start-up: loading window (not wired)");
        Loom::QueueOnMainThread(std::move(onLoadingCompleted));
    };
    s.setBannerVisible = [](bool) {};
    s.loadBannerAd = Pending("GameTagHelper.LoadAd(banner)");

    s.playBgm = [] { SoundMgr::PlayBGM(); };
    s.openMainWindow = Pending("WinFty.OpenMainWindow");
    s.initCubeMgr = Pending("CubeMgr.Init");
    s.statics512 = [](const std::string&) {};
    s.onGameEnter = Pending("GameTagHelper.OnGameEnter");
    s.showOpenAd = Pending("GameTagHelper.ShowOpenAd");
    s.initSceneMgr = [] {
        if (SceneMgr* sceneMgr = SceneMgr::Instance()) {
            sceneMgr->Init();
        } else {
            engine::Log::Error("start-up: the game scene has no SceneMgr");
        }
    };
    s.initPhysicsMgr = [] {};
    s.loadRewardAd = Pending("GameTagHelper.LoadRewardAd");

    s.isPopUpWindow = [](const std::string&) { return false; };
    s.hasPopUpWindow = [] { return false; };
    s.propsGuide = [] { return 1; };
    s.setAutoSimulation = [](bool) {};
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

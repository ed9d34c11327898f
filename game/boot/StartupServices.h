#pragma once

#include <functional>
#include <string>

namespace Vyx {

/// Every call start-up makes into the SDK, the UI toolkit, the windows, the cube field and the
/// platform, each behind one replaceable function. Defaults() wires what is on hand and logs
/// the rest; tests replace single entries to watch the order of calls.
struct StartupServices {
    // When created.
    std::function<void()> configureDevice;  // portrait, 60 fps, single touch
    std::function<bool()> canPlayEffectSound;
    std::function<void(float)> setUiSoundVolume;
    std::function<void()> onGameInit;  // GameTagHelper.OnGameInit
    std::function<std::string()> crashAppId;
    std::function<void(const std::string&)> initCrashReporter;
    std::function<void(const std::string&)> debugLog;  // DebugUtils.Log

    // Before the first frame.
    std::function<void(const std::string& resource, const std::string& name)> registerFont;
    std::function<void(const std::string& name, bool)> addPackage;
    std::function<void()> loadOpenAd;
    std::function<void()> enableTextOutline;
    /// Opens the loading window; the callback runs when it reports completion.
    std::function<void(std::function<void()> onLoadingCompleted)> openLoadingWindow;
    std::function<void(bool)> setBannerVisible;
    std::function<void()> loadBannerAd;

    // Once the game scene is loaded.
    std::function<void()> playBgm;
    std::function<void()> openMainWindow;
    std::function<void()> initCubeMgr;
    std::function<void(const std::string& eventName)> statics512;
    std::function<void()> onGameEnter;
    std::function<void()> showOpenAd;
    std::function<void()> initSceneMgr;
    std::function<void()> initPhysicsMgr;
    std::function<void()> loadRewardAd;

    // Physics pause while a pop-up is open.
    std::function<bool(const std::string& windowName)> isPopUpWindow;
    std::function<bool()> hasPopUpWindow;
    std::function<int()> propsGuide;  // ABService.GetPropsGuide
    std::function<void(bool)> setAutoSimulation;

    static StartupServices Defaults();
    /// The services start-up uses; Defaults() until replaced.
    static StartupServices& Current();
    static void Use(StartupServices services);
};

}  // namespace Vyx

#pragma once

#include <functional>
#include <string>

namespace Vyx {

/// The SDK calls the windows make (ads, analytics, links, app exit), one entry each. An unset
/// entry goes to GameTagHelper (and the engine for the exit); tests install their own.
struct WindowSdk {
    /// Ad placements by id.
    static constexpr int AdPosition_Banner = 1;
    static constexpr int AdPosition_Full = 2;
    static constexpr int AdPosition_Reward = 3;
    /// Analytics records of the placements the windows use.
    static constexpr const char* AD_BANNER = "bn_0";
    static constexpr const char* AD_GAME_OVER = "ji_4";

    using RewardCallback = std::function<void()>;

    std::function<bool()> needLog;
    std::function<bool()> isLoadingReady;
    std::function<void(const std::string& name, int value)> statics512;
    std::function<void(const std::string& name)> statics;
    std::function<void(const std::string& record)> load2ShowBanner;
    std::function<void(int position, const std::string& record)> adPageShow;
    std::function<void(int position, const std::string& record)> adPageClick;
    std::function<void(int position)> loadAd;
    std::function<void(int position)> loadRewardAd;
    /// onReward runs on the main thread when the ad grants its reward (never for a failed or
    /// skipped ad).
    std::function<void(int position, const std::string& record, RewardCallback onReward)>
        load2ShowRewardAd;
    std::function<void()> jump2PrivacyCenter;
    std::function<void()> jump2TermsUseCenter;
    std::function<bool()> isIos;
    /// Defaults to asking the engine to quit.
    std::function<void()> quitApp;

    static WindowSdk& Get();
    /// Every entry unset again (tests).
    static void Reset();

    static bool NeedLog();
    static bool IsLoadingReady();
    static bool IsIos();
    static void Statics512(const std::string& name, int value);
    static void Statics(const std::string& name);
    static void Load2ShowBanner(const std::string& record);
    static void AdPageShow(int position, const std::string& record);
    static void AdPageClick(int position, const std::string& record);
    static void LoadAd(int position);
    static void LoadRewardAd(int position);
    static void Load2ShowRewardAd(int position, const std::string& record, RewardCallback onReward);
    static void Jump2PrivacyCenter();
    static void Jump2TermsUseCenter();
    static void QuitApp();
};

}  // namespace Vyx

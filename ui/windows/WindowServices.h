#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Vyx {

/// Ad placements by their native position id.
enum class AdPos : int { Banner = 1, Full = 2, Reward = 3, Open = 4 };

/// Analytics records of the placements the windows use.
namespace AdRecord {
inline constexpr std::string_view AD_BANNER = "bn_0";
inline constexpr std::string_view AD_GAME_OVER = "ji_4";
inline constexpr std::string_view AD_REWARD_DOUABLE = "ji_1";
inline constexpr std::string_view AD_FREE_BOMB = "ji_2";
inline constexpr std::string_view AD_FREE_MAGNET = "ji_3";
inline constexpr std::string_view AD_START_GAME_MATRIX = "ji_5";
inline constexpr std::string_view AD_CUBE_CREATED = "fl_1";
}  // namespace AdRecord

/// Every service the windows call in other layers (the SDK facade, the remote switches, the
/// sound service, the app's exit), one function each: start-up wires them to the real services
/// (WireWindowServicesToSdk), tests install recorders. Unset entries log "(not wired)" and
/// answer their defaults. Main thread only.
struct WindowServices {
    using Action = std::function<void()>;

    std::function<bool()> needLog;
    std::function<bool()> isLoadingReady;
    std::function<bool()> isIos;
    std::function<void(std::string_view record)> load2ShowBanner;
    std::function<void(AdPos)> loadRewardAd;
    std::function<void(AdPos)> loadAd;
    std::function<void(AdPos, std::string_view record)> adPageShow;
    std::function<void(AdPos, std::string_view record)> adPageClick;
    /// The SDK debounces requests closer than a second; the reward runs on the main thread.
    std::function<void(AdPos, std::string_view record, Action reward)> load2ShowRewardAd;
    std::function<void(AdPos, std::string_view record)> showAd;
    /// An analytics event without values.
    std::function<void(std::string_view eventName)> statics;
    std::function<void(std::string_view eventName, int ebk1)> statics512;
    std::function<void(std::string_view eventName, int ebk1, int ebk2)> statics512Two;
    Action jump2GpMark;
    Action jump2Email;
    Action jump2PrivacyCenter;
    Action jump2TermsUseCenter;
    Action loadOpenAd;
    Action showOpenAd;
    std::function<void(bool)> setBannerVisible;
    /// Asks the app to quit.
    Action quitApp;

    /// ABService.EvaluateSwitch (default off).
    std::function<bool()> evaluateSwitch;

    /// SoundManager switches (default on); `store` persists the switch.
    std::function<bool()> canPlayBackgroundSound;
    std::function<void(bool on, bool store)> setCanPlayBackgroundSound;
    std::function<bool()> canPlayEffectSound;
    std::function<void(bool on, bool store)> setCanPlayEffectSound;

    static WindowServices& Get();
    /// Back to all-unset, for tests.
    static void Reset();
};

/// Thin calls over WindowServices: each forwards or logs that it is not wired.
namespace Services {
/// The native layer's log switch (default off).
bool NeedLog();
/// The native layer has finished loading (default true: nothing to wait for).
bool IsLoadingReady();
/// The game ships for Android only (default false).
bool IsIos();
void Load2ShowBanner(std::string_view record);
void LoadRewardAd(AdPos position);
void LoadAd(AdPos position);
void AdPageShow(AdPos position, std::string_view record);
void AdPageClick(AdPos position, std::string_view record);
void Load2ShowRewardAd(AdPos position, std::string_view record, WindowServices::Action reward);
void ShowAd(AdPos position, std::string_view record);
void Statics(std::string_view eventName);
void Statics512(std::string_view eventName, int ebk1);
void Statics512(std::string_view eventName, int ebk1, int ebk2);
void Jump2GpMark();
void Jump2Email();
void Jump2PrivacyCenter();
void Jump2TermsUseCenter();
void LoadOpenAd();
void ShowOpenAd();
void SetBannerVisible(bool visible);
void QuitApp();
bool EvaluateSwitch();
bool CanPlayBackgroundSound();
void SetCanPlayBackgroundSound(bool on, bool store);
bool CanPlayEffectSound();
void SetCanPlayEffectSound(bool on, bool store);
}  // namespace Services

}  // namespace Vyx

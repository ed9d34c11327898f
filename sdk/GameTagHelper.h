/*
 * Gives game code static calls only, so no object has to be created or passed around. Ads are
 * named by AdPosition and described by an optional SdkStaticsBean pointer, and events come back
 * through listeners registered per placement, per experiment or for the network time. OnGameInit
 * installs the clock that GameData uses, and LoadOpenAd has to precede ShowOpenAd.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/AdPosition.h"
#include "sdk/SdkMgr.h"
#include "sdk/SdkStaticsBean.h"

namespace Vyx {

/// The one entry of game code into the native SDK layer: placements instead of bare numbers,
/// the open-ad and rewarded-ad rules, numeric analytics values as text. Main thread only.
class GameTagHelper {
public:
    using Action = std::function<void()>;
    using Listener = Sdk::SdkMgr::Action;
    using Dictionary = Sdk::StaticsParams;

    /// Set once the open ad has been asked to load; never cleared.
    static inline bool hasLoadOpen = false;

    // Also refreshes the C library's time zone, so local dates computed afterwards use the
    // device's current one.
    static void OnGameInit();
    static void OnGameEnter();
    static void LoadOpenAd();
    // False when LoadOpenAd has not made a request in this run; otherwise the manager's answer for
    // the open placement.
    static bool ShowOpenAd();
    static void LoadAd(const AdPosition& adPosition);
    static bool ShowAd(const AdPosition& adPosition, const Sdk::SdkStaticsBean* staticsBean,
                       Action sdkCallback);
    static bool HadCahce(const AdPosition& position);
    static void LoadRewardAd(const AdPosition& adPosition);
    /// Dropped without a word within a second of the previous accepted request.
    static void Load2ShowRewardAd(const AdPosition& adPosition,
                                  const Sdk::SdkStaticsBean* staticsBean, Action action);
    // Takes no placement because the banner always uses AdPosition_Banner, number 1.
    static void Load2ShowBanner(const Sdk::SdkStaticsBean* staticsBean);
    static void SetBannerVisible(bool visible);
    static void AdPageShow(const AdPosition& position, const Sdk::SdkStaticsBean* staticsBean);
    static void AdPageClick(const AdPosition& position, const Sdk::SdkStaticsBean* staticsBean);

    static void AddAdRewardListener(const AdPosition& position, const Listener& action);
    static void AddAdCloseListener(const AdPosition& position, const Listener& action);
    static void AddAdFailListener(const AdPosition& position, const Listener& action);
    static void AddAdClickListener(const AdPosition& position, const Listener& action);
    static void RemoveAdRewardListener(const AdPosition& position, const Listener& action);
    static void RemoveAdCloseListener(const AdPosition& position, const Listener& action);
    static void RemoveAdFailListener(const AdPosition& position, const Listener& action);
    static void RemoveAdClickListener(const AdPosition& position, const Listener& action);

    // The text form has no default arguments, so callers pass all four, with an empty string or an
    // empty Dictionary for what they do not use.
    static void Statics512(const std::string& eventName, const std::string& ebk1,
                           const std::string& ebk2, const Dictionary& expands);
    static void Statics512(const std::string& eventName, int ebk1);
    static void Statics512(const std::string& eventName, int ebk1, int ebk2);
    // Pass a named Dictionary here. A bare {} as the third argument converts to int more directly
    // and would select the form with two numbers, sending "0" as ebk2.
    static void Statics512(const std::string& eventName, int ebk1, const Dictionary& expands);
    static void Statics512(const std::string& eventName, int ebk1, int ebk2,
                           const Dictionary& expands);
    static void Statics513(const std::string& eventName, const std::string& ebk1,
                           const std::string& ebk2, const Dictionary& expands);

    static void Jump2PrivacyCenter();
    static void Jump2TermsUseCenter();
    static void Jump2Email();
    static void Jump2GpMark();
    static void Jump2FbPage();
    static bool IsLoadingReady();
    static bool NeedLog();
    static int GetNotchScreen();
    static int GetAdTimes();
    static bool IsUpdateUser();
    static std::string GetBuglyId();
    static std::int64_t GetCurrentNtpTime();
    static bool HadInitNtpTime();

    // T is deduced from the default unless it is named: a default of 3 asks for an int and 3.0f
    // for a float. A text default has to be a std::string, since a literal would deduce const
    // char*.
    template <class T>
    static T GetAB(const std::string& key, const std::string& childKey, T defaultValue) {
        return Sdk::SdkMgr::Instance().GetAB<T>(key, childKey, std::move(defaultValue));
    }

    static void AddAbListener(const std::string& abName, const Listener& action);
    static void RemoveAbListener(const std::string& abName, const Listener& action);
    static void AddNtpListener(const Listener& action);
    static void RemoveNtpListener(const Listener& action);

    /// Bridge log line, written only while the native log switch is on.
    static void Log(std::string_view message);

    // Clears only this class's flag; the rewarded-ad debounce keeps its own state and is reset
    // through QuickUtils::ResetForTests.
    static void ResetForTests() { hasLoadOpen = false; }
};

}  // namespace Vyx

/*
 * Forwards game calls to the SdkMgr singleton, turning an AdPosition into its number and numeric
 * analytics values into text on the way. The little logic of its own sits in three places: the
 * open ad, which must be requested before it can be shown; the rewarded ad, which passes a
 * debounce first; and the network clock handed to GameData. The only state kept here is
 * hasLoadOpen, while everything else is answered by the manager at the time of the call.
 */
#include "sdk/GameTagHelper.h"

#include <ctime>
#include <optional>

#include "data/GameData.h"
#include "engine/Log.h"
#include "sdk/DebugUtils.h"
#include "sdk/QuickUtils.h"

namespace Vyx {
namespace {

Sdk::SdkMgr& Mgr() {
    return Sdk::SdkMgr::Instance();
}

// Checks for initialisation first because the reading is a plain integer and cannot itself say
// that the time is unknown. GameData gets nullopt in that case instead of a number it might take
// for a date.
std::optional<std::int64_t> NetworkClock() {
    if (!Mgr().HadInitNtpTime()) {
        return std::nullopt;
    }
    return Mgr().GetCurrentNtpTime();
}

}  // namespace

void GameTagHelper::OnGameInit() {
    // Dates must follow the device's current zone, not one cached at process start.
    tzset();
    Mgr().OnGameInit();
    // Hands over the function, not a reading, so the manager is asked again whenever the clock is
    // called and a network time that arrives later is picked up.
    GameData::SetNetworkClock(&NetworkClock);
}

void GameTagHelper::OnGameEnter() {
    Mgr().OnGameEnter();
}

void GameTagHelper::LoadOpenAd() {
    engine::Log::Info("开屏广告：LoadOpenAd");
    // On a first login nothing is requested and hasLoadOpen stays as it was, so ShowOpenAd also
    // returns false unless an earlier call had already set the flag.
    if (GameData::Instance().IsFirstLogin()) {
        return;
    }
    engine::Log::Info("开屏广告：加载");
    hasLoadOpen = true;
    LoadAd(AdPosition::AdPosition_open);
}

bool GameTagHelper::ShowOpenAd() {
    engine::Log::Info("开屏广告：ShowOpenAd");
    // The flag says only that a load was requested, not that an ad has arrived. Whether one can be
    // shown is left to the ShowAd call below, whose answer is returned.
    if (!hasLoadOpen) {
        return false;
    }
    engine::Log::Info("开屏广告：展示广告");
    // Takes the general ShowAd route with the open placement's number, 4. The null callback
    // becomes an empty Action, so nothing of the caller's runs for this ad.
    return ShowAd(AdPosition::AdPosition_open, &AdPosition::AD_OPEN, nullptr);
}

void GameTagHelper::LoadAd(const AdPosition& adPosition) {
    Mgr().LoadAd(adPosition.Id);
}

bool GameTagHelper::ShowAd(const AdPosition& adPosition, const Sdk::SdkStaticsBean* staticsBean,
                           Action sdkCallback) {
    return Mgr().ShowAd(adPosition.Id, staticsBean, std::move(sdkCallback));
}

bool GameTagHelper::HadCahce(const AdPosition& position) {
    return Mgr().HadCache(position.Id);
}

void GameTagHelper::LoadRewardAd(const AdPosition& adPosition) {
    Mgr().LoadRewardAd(adPosition.Id);
}

void GameTagHelper::Load2ShowRewardAd(const AdPosition& adPosition,
                                      const Sdk::SdkStaticsBean* staticsBean, Action action) {
    // An accepted check also starts the next one-second wait, so call it once per request. With a
    // request accepted at 10.0 s, one at 10.4 s is dropped and one at 11.0 s passes, because the
    // difference must be below 1.0 to be refused. The wait is shared by all placements, and the
    // action of a dropped request is never run.
    if (Sdk::QuickUtils::IsValid()) {
        Mgr().Load2ShowRewardAd(adPosition.Id, staticsBean, std::move(action));
    }
}

void GameTagHelper::Load2ShowBanner(const Sdk::SdkStaticsBean* staticsBean) {
    Mgr().Load2ShowBanner(AdPosition::AdPosition_Banner.Id, staticsBean);
}

void GameTagHelper::SetBannerVisible(bool visible) {
    Mgr().SetBannerVisible(visible);
}

void GameTagHelper::AdPageShow(const AdPosition& position, const Sdk::SdkStaticsBean* staticsBean) {
    Mgr().AdPageShow(position.Id, staticsBean);
}

void GameTagHelper::AdPageClick(const AdPosition& position,
                                const Sdk::SdkStaticsBean* staticsBean) {
    Mgr().AdPageClick(position.Id, staticsBean);
}

// The eight listener methods share one shape: the placement becomes its number and the caller's
// listener goes on by reference, so the manager is given the very object the caller passed.
void GameTagHelper::AddAdRewardListener(const AdPosition& position, const Listener& action) {
    Mgr().AddAdRewardListener(position.Id, action);
}
void GameTagHelper::AddAdCloseListener(const AdPosition& position, const Listener& action) {
    Mgr().AddAdCloseListener(position.Id, action);
}
void GameTagHelper::AddAdFailListener(const AdPosition& position, const Listener& action) {
    Mgr().AddAdFailListener(position.Id, action);
}
void GameTagHelper::AddAdClickListener(const AdPosition& position, const Listener& action) {
    Mgr().AddAdClickListener(position.Id, action);
}
void GameTagHelper::RemoveAdRewardListener(const AdPosition& position, const Listener& action) {
    Mgr().RemoveAdRewardListener(position.Id, action);
}
void GameTagHelper::RemoveAdCloseListener(const AdPosition& position, const Listener& action) {
    Mgr().RemoveAdCloseListener(position.Id, action);
}
void GameTagHelper::RemoveAdFailListener(const AdPosition& position, const Listener& action) {
    Mgr().RemoveAdFailListener(position.Id, action);
}
void GameTagHelper::RemoveAdClickListener(const AdPosition& position, const Listener& action) {
    Mgr().RemoveAdClickListener(position.Id, action);
}

void GameTagHelper::Statics512(const std::string& eventName, const std::string& ebk1,
                               const std::string& ebk2, const Dictionary& expands) {
    Mgr().Statics512(eventName, ebk1, ebk2, expands);
}

// The numeric forms fill unused parts with empty text and no extras: Statics512(name, 7) sends "7"
// and "", whereas Statics512(name, 7, 0) sends "7" and "0".
void GameTagHelper::Statics512(const std::string& eventName, int ebk1) {
    Mgr().Statics512(eventName, std::to_string(ebk1), "", {});
}

void GameTagHelper::Statics512(const std::string& eventName, int ebk1, int ebk2) {
    Mgr().Statics512(eventName, std::to_string(ebk1), std::to_string(ebk2), {});
}

void GameTagHelper::Statics512(const std::string& eventName, int ebk1, const Dictionary& expands) {
    Mgr().Statics512(eventName, std::to_string(ebk1), "", expands);
}

void GameTagHelper::Statics512(const std::string& eventName, int ebk1, int ebk2,
                               const Dictionary& expands) {
    Mgr().Statics512(eventName, std::to_string(ebk1), std::to_string(ebk2), expands);
}

void GameTagHelper::Statics513(const std::string& eventName, const std::string& ebk1,
                               const std::string& ebk2, const Dictionary& expands) {
    Mgr().Statics513(eventName, ebk1, ebk2, expands);
}

void GameTagHelper::Jump2PrivacyCenter() {
    Mgr().Jump2PrivacyCenter();
}
void GameTagHelper::Jump2TermsUseCenter() {
    Mgr().Jump2TermsUseCenter();
}
void GameTagHelper::Jump2Email() {
    Mgr().Jump2Email();
}
void GameTagHelper::Jump2GpMark() {
    Mgr().Jump2GpMark();
}
void GameTagHelper::Jump2FbPage() {
    Mgr().Jump2FbPage();
}
bool GameTagHelper::IsLoadingReady() {
    return Mgr().IsLoadingReady();
}
bool GameTagHelper::NeedLog() {
    return Mgr().NeedLog();
}
int GameTagHelper::GetNotchScreen() {
    return Mgr().GetNotchScreen();
}
int GameTagHelper::GetAdTimes() {
    return Mgr().GetAdTimes();
}
bool GameTagHelper::IsUpdateUser() {
    return Mgr().IsUpdateUser();
}
std::string GameTagHelper::GetBuglyId() {
    return Mgr().GetBuglyId();
}
// Returns the reading without checking that there is one; ask HadInitNtpTime first, as
// NetworkClock does.
std::int64_t GameTagHelper::GetCurrentNtpTime() {
    return Mgr().GetCurrentNtpTime();
}
bool GameTagHelper::HadInitNtpTime() {
    return Mgr().HadInitNtpTime();
}

void GameTagHelper::AddAbListener(const std::string& abName, const Listener& action) {
    Mgr().AddAbListener(abName, action);
}
void GameTagHelper::RemoveAbListener(const std::string& abName, const Listener& action) {
    Mgr().RemoveAbListener(abName, action);
}
void GameTagHelper::AddNtpListener(const Listener& action) {
    Mgr().AddNtpListener(action);
}
void GameTagHelper::RemoveNtpListener(const Listener& action) {
    Mgr().RemoveNtpListener(action);
}

// Passes through the bridge's log gate, unlike the open-ad lines above, which go straight to the
// engine log.
void GameTagHelper::Log(std::string_view message) {
    Sdk::DebugUtils::Log(message);
}

}  // namespace Vyx

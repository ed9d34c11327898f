#pragma once

#include <map>
#include <string>

#include "sdk/SdkOptions.h"
#include "sdk/interf/ISdk.h"

namespace Sdk {

/// Answers locally where there is no native layer: no ads, rewards granted at once, the local
/// clock as network time. For desktop runs it can also serve remote config from a file and a
/// fixed (or unknown) network time.
class SdkDefaultProxy final : public interf::ISdk {
public:
    SdkDefaultProxy();
    explicit SdkDefaultProxy(const SdkOptions& options);

    void LoadAd(int) override {}
    bool ShowOpenAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) override;
    bool ShowAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) override;
    bool Load2ShowAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) override;
    void LoadRewardAd(int) override {}
    void Load2ShowRewardAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) override;
    bool ShowRewardAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) override;
    bool HadCache(int) override { return true; }
    void AdPageShow(int, const SdkStaticsBean*) override {}
    void Load2ShowBanner(int, const SdkStaticsBean*) override {}
    void SetBannerVisible(bool) override {}
    void AdPageClick(int, const SdkStaticsBean*) override {}
    void AddAdListener(int, interf::SdkAction) override {}
    void OnGameInit() override {}
    void OnGameEnter() override {}
    void Jump2PrivacyCenter() override {}
    void Jump2TermsUseCenter() override {}
    void Jump2Email() override {}
    void Jump2GpMark() override {}
    void Jump2FbPage() override {}
    bool IsLoadingReady() override { return true; }
    int GetNotchScreen() override { return 0; }
    int GetAdTimes() override { return 0; }
    bool GetLogSwitch() override { return true; }
    std::string GetBuglyId() override { return ""; }
    bool IsUpdateUser() override { return false; }
    void PostAbRequest(const std::string&) override {}
    std::string GetAbContent(const std::string& serverIdName) override;
    std::int64_t GetCurrentNtpTime() override;
    bool HadInitNtpTime() override;
    void AddAbListener(const std::string&, interf::SdkAction) override {}
    void AddNtpListener(interf::SdkAction action) override;
    void Statics512(const std::string&, const std::string&, const std::string&,
                    const StaticsParams&) override {}
    void Statics513(const std::string&, const std::string&, const std::string&,
                    const StaticsParams&) override {}

private:
    std::map<std::string, std::string> abContent_;
    NetworkTimeMode networkTime_ = NetworkTimeMode::DeviceClock;
    std::int64_t networkTimeMs_ = 0;
    double startedAt_ = 0.0;  // the engine's unscaled clock when the fixed time applied
};

}  // namespace Sdk

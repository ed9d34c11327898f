/*
 * Declares the abstract interface between the SDK facade and a platform: ads, page links,
 * switches, A/B content, network time and analytics events. Everything but the destructor is pure
 * virtual, so a proxy must define every operation before it can be created. Ads are addressed by
 * an integer position, and results come back as return values or through an SdkAction.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/SdkStaticsBean.h"

namespace Sdk::interf {

/// A callback of one SDK call; runs on the main thread.
using SdkAction = std::function<void()>;

/// What a platform proxy answers for the SDK facade. A record may be null (no record). Main
/// thread only.
class ISdk {
public:
    // Virtual, so that deleting a proxy through an ISdk pointer runs the proxy's own destructor.
    virtual ~ISdk() = default;

    virtual void LoadAd(int position) = 0;
    // An implementation must test `staticsBean` before reading it. The callback comes by value, so
    // it can be moved into storage and outlive the call.
    virtual bool ShowOpenAd(int position, const SdkStaticsBean* staticsBean,
                            SdkAction sdkCallback) = 0;
    virtual bool ShowAd(int position, const SdkStaticsBean* staticsBean, SdkAction sdkCallback) = 0;
    virtual bool Load2ShowAd(int position, const SdkStaticsBean* staticsBean,
                             SdkAction sdkCallback) = 0;
    virtual void LoadRewardAd(int position) = 0;
    // Unlike Load2ShowAd this returns nothing, so the caller cannot tell from the call itself
    // whether a show began.
    virtual void Load2ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                                   SdkAction sdkCallback) = 0;
    virtual bool ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                              SdkAction sdkCallback) = 0;
    virtual bool HadCache(int position) = 0;
    virtual void AdPageShow(int position, const SdkStaticsBean* staticsBean) = 0;
    virtual void Load2ShowBanner(int position, const SdkStaticsBean* staticsBean) = 0;
    virtual void SetBannerVisible(bool isVisible) = 0;
    virtual void AdPageClick(int position, const SdkStaticsBean* staticsBean) = 0;
    virtual void AddAdListener(int position, SdkAction action) = 0;
    virtual void OnGameInit() = 0;
    virtual void OnGameEnter() = 0;
    virtual void Jump2PrivacyCenter() = 0;
    virtual void Jump2TermsUseCenter() = 0;
    virtual void Jump2Email() = 0;
    virtual void Jump2GpMark() = 0;
    virtual void Jump2FbPage() = 0;
    virtual bool IsLoadingReady() = 0;
    virtual int GetNotchScreen() = 0;
    virtual int GetAdTimes() = 0;
    virtual bool GetLogSwitch() = 0;
    virtual std::string GetBuglyId() = 0;
    virtual bool IsUpdateUser() = 0;
    virtual void PostAbRequest(const std::string& serverIdName) = 0;
    virtual std::string GetAbContent(const std::string& serverIdName) = 0;
    virtual std::int64_t GetCurrentNtpTime() = 0;
    virtual bool HadInitNtpTime() = 0;
    virtual void AddAbListener(const std::string& abName, SdkAction action) = 0;
    virtual void AddNtpListener(SdkAction action) = 0;
    // Having no parameters is an empty list here, not a null pointer. The references are only sure
    // to hold during the call, so an implementation that sends later must copy the texts.
    virtual void Statics512(const std::string& eventName, const std::string& ebk1,
                            const std::string& ebk2, const StaticsParams& expands) = 0;
    virtual void Statics513(const std::string& eventName, const std::string& ebk1,
                            const std::string& ebk2, const StaticsParams& expands) = 0;
};

}  // namespace Sdk::interf

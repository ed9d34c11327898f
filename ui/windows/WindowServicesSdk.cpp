/*
 * Connects the windows' service table to the SDK helper, the switch service, the sound manager and
 * the engine. The wiring function fills the shared WindowServices with small lambdas, and two
 * local helpers translate the windows' placement ids and record names into the SDK's own objects.
 * Nothing is called while wiring: each lambda looks up its target when a window uses it.
 */
#include "ui/windows/WindowServicesSdk.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SoundManager.h"
#include "sdk/ABService.h"
#include "sdk/AdPosition.h"
#include "sdk/GameTagHelper.h"
#include "ui/windows/WindowServices.h"

namespace Vyx {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a placement
// added later. Reward, and a value outside the enum, reach the return at the end.
const AdPosition& Position(AdPos position) {
    switch (position) {
        case AdPos::Banner:
            return AdPosition::AdPosition_Banner;
        case AdPos::Full:
            return AdPosition::AdPosition_Full;
        case AdPos::Open:
            return AdPosition::AdPosition_open;
        case AdPos::Reward:
            break;
    }
    return AdPosition::AdPosition_Reward;
}

// Null, with a logged error, for a record the windows do not use.
const Sdk::SdkStaticsBean* Bean(std::string_view record) {
    // Matches by text, so a record built at run time works as well as the AdRecord constants. A
    // new constant needs its own branch here, or its calls end in the error below.
    if (record == AdRecord::AD_BANNER) {
        return &AdPosition::AD_BANNER;
    }
    if (record == AdRecord::AD_GAME_OVER) {
        return &AdPosition::AD_GAME_OVER;
    }
    if (record == AdRecord::AD_REWARD_DOUABLE) {
        return &AdPosition::AD_REWARD_DOUABLE;
    }
    if (record == AdRecord::AD_FREE_BOMB) {
        return &AdPosition::AD_FREE_BOMB;
    }
    if (record == AdRecord::AD_FREE_MAGNET) {
        return &AdPosition::AD_FREE_MAGNET;
    }
    if (record == AdRecord::AD_START_GAME_MATRIX) {
        return &AdPosition::AD_START_GAME_MATRIX;
    }
    if (record == AdRecord::AD_CUBE_CREATED) {
        return &AdPosition::AD_CUBE_CREATED;
    }
    engine::Log::Error("WindowServices: unknown ad record " + std::string(record));
    return nullptr;
}

}  // namespace

// The lambdas capture nothing, so they depend on no object's lifetime. Calling this again just
// overwrites the entries; after WindowServices::Reset it has to be called again to restore them.
void WireWindowServicesToSdk() {
    WindowServices& s = WindowServices::Get();
    s.needLog = [] { return GameTagHelper::NeedLog(); };
    s.isLoadingReady = [] { return GameTagHelper::IsLoadingReady(); };
    s.isIos = [] { return false; };
    // A record that Bean does not know has been logged by the time the helper is called, and null
    // is passed in its place.
    s.load2ShowBanner = [](std::string_view r) { GameTagHelper::Load2ShowBanner(Bean(r)); };
    s.loadRewardAd = [](AdPos p) { GameTagHelper::LoadRewardAd(Position(p)); };
    s.loadAd = [](AdPos p) { GameTagHelper::LoadAd(Position(p)); };
    s.adPageShow = [](AdPos p, std::string_view r) {
        GameTagHelper::AdPageShow(Position(p), Bean(r));
    };
    s.adPageClick = [](AdPos p, std::string_view r) {
        GameTagHelper::AdPageClick(Position(p), Bean(r));
    };
    s.load2ShowRewardAd = [](AdPos p, std::string_view r, WindowServices::Action reward) {
        // The reward arrives by value and is moved on, so its captures are not copied again here.
        GameTagHelper::Load2ShowRewardAd(Position(p), Bean(r), std::move(reward));
    };
    s.showAd = [](AdPos p, std::string_view r) {
        // The entry has only a placement and a record to give, so the third argument is always
        // null.
        GameTagHelper::ShowAd(Position(p), Bean(r), nullptr);
    };
    s.statics = [](std::string_view name) {
        // A string is built from the view for the length of the call, so the caller's text need
        // not outlive it.
        GameTagHelper::Statics512(std::string(name), "", "", {});
    };
    s.statics512 = [](std::string_view name, int a) {
        GameTagHelper::Statics512(std::string(name), a);
    };
    // The number of values selects the overload: an event with 3 and 5 arrives as (name, 3, 5),
    // while the entry above passes one value.
    s.statics512Two = [](std::string_view name, int a, int b) {
        GameTagHelper::Statics512(std::string(name), a, b);
    };
    s.jump2GpMark = [] { GameTagHelper::Jump2GpMark(); };
    s.jump2Email = [] { GameTagHelper::Jump2Email(); };
    s.jump2PrivacyCenter = [] { GameTagHelper::Jump2PrivacyCenter(); };
    s.jump2TermsUseCenter = [] { GameTagHelper::Jump2TermsUseCenter(); };
    s.loadOpenAd = [] { GameTagHelper::LoadOpenAd(); };
    s.showOpenAd = [] { GameTagHelper::ShowOpenAd(); };
    s.setBannerVisible = [](bool visible) { GameTagHelper::SetBannerVisible(visible); };
    s.quitApp = [] { engine::Engine::Instance().RequestQuit(); };
    s.evaluateSwitch = [] { return ABService::EvaluateSwitch(); };
    // Instance is reached inside the lambda and not at wiring time, so wiring does not itself
    // touch the sound manager.
    s.canPlayBackgroundSound = [] { return SoundManager::Instance().CanPlayBackgroundSound(); };
    s.setCanPlayBackgroundSound = [](bool on, bool store) {
        SoundManager::Instance().SetCanPlayBackgroundSound(on, store);
    };
    s.canPlayEffectSound = [] { return SoundManager::Instance().CanPlayEffectSound(); };
    s.setCanPlayEffectSound = [](bool on, bool store) {
        SoundManager::Instance().SetCanPlayEffectSound(on, store);
    };
}

}  // namespace Vyx

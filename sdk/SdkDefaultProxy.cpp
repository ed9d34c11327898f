/*
 * Answers SDK calls inside the process: ad calls run the caller's callback before they return, and
 * remote config and time follow what the options held at construction. Nothing is queued for
 * later, so a caller gets its callback while still inside its own call.
 */
#include "sdk/SdkDefaultProxy.h"

#include <chrono>
#include <cmath>

#include "engine/Time.h"
#include "sdk/RemoteConfigFile.h"

namespace Sdk {
namespace {

bool RunAndAnswer(const interf::SdkAction& callback, bool answer) {
    if (callback) {
        callback();
    }
    return answer;
}

}  // namespace

SdkDefaultProxy::SdkDefaultProxy() = default;

SdkDefaultProxy::SdkDefaultProxy(const SdkOptions& options)
    : networkTime_(options.networkTime),
      networkTimeMs_(options.networkTimeMs),
      startedAt_(engine::Time::unscaledTimeAsDouble()) {
    if (!options.remoteConfigFile.empty()) {
        abContent_ = RemoteConfigFile::Load(options.remoteConfigFile);
    }
}

bool SdkDefaultProxy::ShowOpenAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) {
    // False says no ad was shown, although the callback has already run by then.
    return RunAndAnswer(sdkCallback, false);
}

bool SdkDefaultProxy::ShowAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) {
    return RunAndAnswer(sdkCallback, false);
}

bool SdkDefaultProxy::Load2ShowAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) {
    return RunAndAnswer(sdkCallback, false);
}

void SdkDefaultProxy::Load2ShowRewardAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) {
    // The answer is dropped; the callback alone tells the caller to go on.
    RunAndAnswer(sdkCallback, true);
}

bool SdkDefaultProxy::ShowRewardAd(int, const SdkStaticsBean*, interf::SdkAction sdkCallback) {
    return RunAndAnswer(sdkCallback, true);
}

std::string SdkDefaultProxy::GetAbContent(const std::string& serverIdName) {
    auto found = abContent_.find(serverIdName);
    return found != abContent_.end() ? found->second : std::string();
}

std::int64_t SdkDefaultProxy::GetCurrentNtpTime() {
    switch (networkTime_) {
        case NetworkTimeMode::DeviceClock:
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        case NetworkTimeMode::Fixed: {
            // A fixed time still advances: networkTimeMs 1000, asked 2.5 s after construction,
            // gives 3500.
            const double elapsed = engine::Time::unscaledTimeAsDouble() - startedAt_;
            return networkTimeMs_ + static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
        }
        case NetworkTimeMode::Unknown:
            break;
    }
    // Zero stands for an unknown time; HadInitNtpTime tells it from a real one.
    return 0;
}

bool SdkDefaultProxy::HadInitNtpTime() {
    return networkTime_ != NetworkTimeMode::Unknown;
}

void SdkDefaultProxy::AddNtpListener(interf::SdkAction action) {
    // With network time unknown nothing will ever arrive, so nobody is told it has.
    if (networkTime_ != NetworkTimeMode::Unknown && action) {
        // Runs inside this call, so the caller must be ready for it before registering.
        action();
    }
}

}  // namespace Sdk

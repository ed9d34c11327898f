#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/android/JavaObject.h"
#include "engine/android/SimulatedRuntime.h"
#include "sdk/sim/SimScheduler.h"

namespace Sdk::sim {

/// How the simulated native SDK behaves.
struct SimSdkCenterOptions {
    /// Time an ad takes to load, to show, and between the events of one show; also the time
    /// before A/B and network-time callbacks.
    std::chrono::milliseconds delay{300};
    /// Real time, or the game's clock handed in through the "AdvanceClock" call.
    SimTiming timing = SimTiming::WallClock;
    bool logSwitch = true;
    bool loadingReady = true;
    std::string buglyId = "sim-bugly-id";
    /// The network time at "OnGameInit", known one delay later and advancing with the layer's
    /// clock; none = network time never arrives by itself.
    std::optional<std::int64_t> networkTime;
    /// Experiment name -> text of its JSON object.
    std::map<std::string, std::string> abContent;
};

/// The simulated "com.pelmor.SdkCenter": answers every method the game calls, keeps ads per
/// position, reports ad, A/B and network-time events through the callback objects it was
/// handed, from threads of its own. Everything it receives is recorded, except the stand-in's
/// own control calls (kControlCalls), which a phone's SDK does not have. Thread-safe.
class SimSdkCenter final : public engine::android::JavaObject {
public:
    static constexpr const char* CLASS_NAME = "com.pelmor.SdkCenter";
    static constexpr const char* INSTANCE_FIELD = "sInstance";
    /// Control calls of the stand-ins: "AdvanceClock"(long ms) moves a driven clock,
    /// "FailNextShow"() and "CloseNextRewardEarly"() as below.
    static constexpr const char* ADVANCE_CLOCK = "AdvanceClock";
    static constexpr const char* FAIL_NEXT_SHOW = "FailNextShow";
    static constexpr const char* CLOSE_NEXT_REWARD_EARLY = "CloseNextRewardEarly";

    struct ReceivedCall {
        std::string method;
        std::vector<engine::android::JavaValue> args;
    };

    explicit SimSdkCenter(SimSdkCenterOptions options);
    ~SimSdkCenter() override;

    /// Registers this object as SdkCenter.sInstance of the runtime.
    void RegisterInto(engine::android::SimulatedRuntime& runtime,
                      const std::shared_ptr<SimSdkCenter>& self);

    engine::android::JavaValue Call(std::string_view method,
                                    std::span<const engine::android::JavaValue> args,
                                    engine::android::JavaType result) override;

    /// Driven timing: moves the clock to `ms` and returns once every event due by then has
    /// been reported.
    void AdvanceClock(std::int64_t ms);
    /// Joins both threads; nothing is reported afterwards. Safe to call twice.
    void Stop();

    // Control for tests and the debug window.
    /// The next show at any position fails ("OnAdFail") instead of showing.
    void FailNextShow();
    /// The next rewarded view is closed before the reward ("OnAdClosed" without "OnRewarded").
    void CloseNextRewardEarly();
    void SetAbContent(const std::string& abName, std::string content);
    /// Network time becomes known one delay from now; network-time callbacks follow.
    void ProvideNetworkTime(std::int64_t milliseconds);

    // Inspection.
    std::vector<ReceivedCall> Calls() const;
    std::vector<ReceivedCall> CallsNamed(std::string_view method) const;
    void ClearCalls();
    bool IsCached(int position) const;
    bool BannerVisible() const;
    /// True while a callback or load is still on its way.
    bool Busy() const;

private:
    using Args = std::span<const engine::android::JavaValue>;
    using Proxy = engine::android::JavaProxyRef;
    enum class ShowKind { Interstitial, Rewarded };

    engine::android::JavaValue Dispatch(std::string_view method, Args args);
    engine::android::JavaValue AdCall(std::string_view method, Args args);
    engine::android::JavaValue ServiceCall(std::string_view method, Args args);

    void Load(int position);
    bool Show(int position, const Proxy& callback, ShowKind kind, bool loadFirst);
    void RunShow(int position, Proxy callback, ShowKind kind, bool fail, bool closeEarly);
    /// The show's own callback plus the standing listeners of the position, each once.
    std::vector<Proxy> Targets(int position, const Proxy& callback) const;
    /// True when `method` was one of the control calls (answered void).
    bool ControlCall(std::string_view method, Args args);
    void ObtainNetworkTime(std::int64_t milliseconds);
    void NotifyAb(const std::string& abName);
    std::int64_t NetworkTimeNow() const;

    const SimSdkCenterOptions options_;
    mutable std::mutex mutex_;
    std::vector<ReceivedCall> calls_;
    std::set<int> cached_;
    std::map<int, std::vector<Proxy>> adListeners_;
    std::vector<std::pair<std::string, Proxy>> abListeners_;
    std::vector<Proxy> ntpListeners_;
    std::map<std::string, std::string> abContent_;
    std::optional<std::int64_t> networkTimeBase_;
    std::int64_t networkTimeAt_ = 0;  // the layer's clock when networkTimeBase_ held
    bool bannerShown_ = false;
    bool bannerVisible_ = true;
    bool failNextShow_ = false;
    bool closeNextRewardEarly_ = false;

    // Declared last: its threads stop before the state above goes away.
    static constexpr SimScheduler::Lane kAdThread = 0;
    static constexpr SimScheduler::Lane kServiceThread = 1;
    SimScheduler threads_;
};

}  // namespace Sdk::sim

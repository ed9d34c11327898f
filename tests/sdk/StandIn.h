#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/sim/SimSdkCenter.h"

namespace sdktest {

/// The stand-in of the native SDK object a test runs against: the simulated one in-process
/// ("sim"), or the Java one in a real Java VM, reached through JNI as on a phone ("jvm").
class StandIn {
public:
    /// One call the stand-in received; arguments as text ("3", "true", a string as it is), a
    /// callback object as "callback#N", N the same for the same object within one listing.
    struct Call {
        std::string method;
        std::vector<std::string> args;
    };

    virtual ~StandIn() = default;

    /// Configures the facade with the Android proxy over this stand-in and runs OnGameInit.
    virtual void Start(Sdk::sim::SimSdkCenterOptions options, bool followGameTime) = 0;

    virtual std::vector<Call> Calls() = 0;
    std::vector<Call> CallsNamed(std::string_view method);
    virtual void ClearCalls() = 0;
    /// Joins its threads: later calls are recorded and answered, but nothing is reported.
    virtual void Stop() = 0;
    virtual void FailNextShow() = 0;
    virtual void CloseNextRewardEarly() = 0;
    virtual void SetAbContent(const std::string& abName, const std::string& content) = 0;
    virtual void ProvideNetworkTime(std::int64_t milliseconds) = 0;
    virtual bool IsCached(int position) = 0;
    virtual bool Busy() = 0;
    /// Calls `event`(position) on the callback handed with the latest call of `method`
    /// (argument `index`), from a thread of the native layer, and waits for it.
    virtual void InvokeRecorded(const std::string& method, int index, const std::string& event,
                                int position) = 0;
    /// Native proxies the bridge holds for Java (JNI only).
    virtual std::optional<std::size_t> BridgeProxies() { return std::nullopt; }
};

/// "sim" or "jvm". The Java VM is started once per process, with -Xcheck:jni.
std::unique_ptr<StandIn> MakeStandIn(const std::string& runtime);

/// The runtimes this build can test over.
std::vector<std::string> StandInRuntimes();

}  // namespace sdktest

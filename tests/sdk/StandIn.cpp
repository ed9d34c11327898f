/*
 * Provides the two implementations behind StandIn, so that one test body can run against either.
 * SimStandIn holds the simulated SDK object directly, while JvmStandIn drives its Java counterpart
 * through method calls by name. Both start the facade through the same helper once their runtime
 * is ready, and both present recorded calls as text, so expectations need not know which one is in
 * use. The Java variant exists only in builds with CUBELANE_JNI.
 */
#include "StandIn.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <thread>
#include <type_traits>
#include <variant>

#include "engine/android/JavaObject.h"
#include "engine/android/JavaProxy.h"
#include "engine/android/SimulatedRuntime.h"
#include "sdk/GameTagHelper.h"
#include "sdk/SdkMgr.h"
#include "sdk/sim/JavaSdkCenter.h"

#ifdef CUBELANE_JNI
#include "engine/android/JniRuntime.h"
#endif

namespace sdktest {
namespace {

using engine::android::JavaValue;

// Configure comes first, so that OnGameInit already finds the facade set to this runtime and clock
// mode.
void StartFacade(std::shared_ptr<engine::android::JavaRuntime> runtime, bool followGameTime) {
    Sdk::SdkOptions options;
    options.followGameTime = followGameTime;
    Sdk::SdkMgr::Configure(options, std::move(runtime));
    Vyx::GameTagHelper::OnGameInit();
}

// Works in the test's own process; sim_ is null until Start(), and apart from Stop() the methods
// need Start() to have run.
class SimStandIn final : public StandIn {
public:
    void Start(Sdk::sim::SimSdkCenterOptions options, bool followGameTime) override {
        auto runtime = std::make_shared<engine::android::SimulatedRuntime>();
        sim_ = std::make_shared<Sdk::sim::SimSdkCenter>(std::move(options));
        // The object is registered before the facade starts, so it can be found from the first
        // native call on.
        sim_->RegisterInto(*runtime, sim_);
        StartFacade(runtime, followGameTime);
    }

    std::vector<Call> Calls() override {
        // Lives for one listing only, so callback numbers begin at 1 again with each call of
        // Calls().
        std::map<const void*, int> callbacks;
        std::vector<Call> calls;
        for (const auto& received : sim_->Calls()) {
            Call call{received.method, {}};
            for (const JavaValue& arg : received.args) {
                call.args.push_back(Text(arg, callbacks));
            }
            calls.push_back(std::move(call));
        }
        return calls;
    }

    void ClearCalls() override { sim_->ClearCalls(); }
    void Stop() override {
        if (sim_) {
            sim_->Stop();
        }
    }
    void FailNextShow() override { sim_->FailNextShow(); }
    void CloseNextRewardEarly() override { sim_->CloseNextRewardEarly(); }
    void SetAbContent(const std::string& abName, const std::string& content) override {
        sim_->SetAbContent(abName, content);
    }
    void ProvideNetworkTime(std::int64_t milliseconds) override {
        sim_->ProvideNetworkTime(milliseconds);
    }
    bool IsCached(int position) override { return sim_->IsCached(position); }
    bool Busy() override { return sim_->Busy(); }

    void InvokeRecorded(const std::string& method, int index, const std::string& event,
                        int position) override {
        engine::android::JavaProxyRef target;
        // Each round overwrites the target, so the last call of that name decides. If that call
        // has no callback at this index the target ends up null, even when an earlier call had
        // one.
        for (const auto& call : sim_->CallsNamed(method)) {
            target = engine::android::ArgAs<engine::android::JavaProxyRef>(
                         call.args, static_cast<std::size_t>(index))
                         .value_or(nullptr);
        }
        ASSERT_NE(target, nullptr) << "no callback handed with " << method;
        // The join makes the event finish before this returns, so a test can look at its effects
        // without waiting for the thread.
        std::thread([target, event, position] {
            const JavaValue args[] = {JavaValue(position)};
            target->Invoke(event, args);
        }).join();
    }

private:
    // Turns one argument into the text form described at StandIn::Call. The map is shared by all
    // the arguments of a listing, which is what keeps a callback's number stable across calls.
    static std::string Text(const JavaValue& arg, std::map<const void*, int>& callbacks) {
        return std::visit(
            [&](const auto& value) -> std::string {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    // An empty value and a null object reference read the same.
                    return "null";
                } else if constexpr (std::is_same_v<T, bool>) {
                    // Needs its own branch: std::to_string would turn true into "1".
                    return value ? "true" : "false";
                } else if constexpr (std::is_same_v<T, std::string>) {
                    return value;
                } else if constexpr (std::is_same_v<T, engine::android::JavaProxyRef> ||
                                     std::is_same_v<T, engine::android::JavaObjectRef>) {
                    if (!value) {
                        return "null";
                    }
                    // Taken before the insertion, which changes the size. emplace keeps an entry
                    // that is already there, so objects X, Y, X become callback#1, callback#2,
                    // callback#1.
                    const int next = static_cast<int>(callbacks.size()) + 1;
                    return "callback#" + std::to_string(callbacks.emplace(value.get(), next)
                                                            .first->second);
                } else {
                    return std::to_string(value);
                }
            },
            arg);
    }

    std::shared_ptr<Sdk::sim::SimSdkCenter> sim_;
};

#ifdef CUBELANE_JNI
// Keeps no record of its own: calls, switches and callbacks live in the Java object, and each
// method passes its request on by name. center_ is null until Start() succeeds.
class JvmStandIn final : public StandIn {
public:
    void Start(Sdk::sim::SimSdkCenterOptions options, bool followGameTime) override {
        std::string error;
        // One VM per process, checked by the VM itself at every JNI call.
        runtime_ = Sdk::sim::JavaSdkCenter::StartVm(error, {"-Xcheck:jni"});
        // A fatal assertion leaves Start() at once, so the facade is never configured over a
        // missing runtime.
        ASSERT_NE(runtime_, nullptr) << error;
        Sdk::sim::JavaSdkCenter::Install(*runtime_, options);
        // The names come from the simulated class, so the Java class has to carry the same class
        // and field name.
        center_ = runtime_->GetStaticObject(Sdk::sim::SimSdkCenter::CLASS_NAME,
                                            Sdk::sim::SimSdkCenter::INSTANCE_FIELD);
        ASSERT_NE(center_, nullptr);
        StartFacade(runtime_, followGameTime);
    }

    std::vector<Call> Calls() override {
        std::vector<Call> calls;
        // The Java side answers with one line per call, its fields parted by tabs. A line of
        // "Show", "3" and "true" becomes method "Show" with the arguments "3" and "true".
        std::istringstream lines(center_->CallResult<std::string>("RecordedCalls"));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            Call call;
            std::getline(fields, call.method, '\t');
            std::string arg;
            while (std::getline(fields, arg, '\t')) {
                call.args.push_back(arg);
            }
            calls.push_back(std::move(call));
        }
        return calls;
    }

    void ClearCalls() override { center_->CallVoid("ClearCalls"); }
    void Stop() override {
        // Start() can fail before the object is found, and teardown still calls Stop().
        if (center_) {
            center_->CallVoid("Stop");
        }
    }
    void FailNextShow() override { center_->CallVoid("FailNextShow"); }
    void CloseNextRewardEarly() override { center_->CallVoid("CloseNextRewardEarly"); }
    void SetAbContent(const std::string& abName, const std::string& content) override {
        center_->CallVoid("SetAbContent", abName, content);
    }
    void ProvideNetworkTime(std::int64_t milliseconds) override {
        center_->CallVoid("ProvideNetworkTime", milliseconds);
    }
    bool IsCached(int position) override { return center_->CallResult<bool>("IsCached", position); }
    bool Busy() override { return center_->CallResult<bool>("Busy"); }
    void InvokeRecorded(const std::string& method, int index, const std::string& event,
                        int position) override {
        center_->CallVoid("InvokeRecorded", method, index, event, position);
    }
    std::optional<std::size_t> BridgeProxies() override {
        return engine::android::JniRuntime::LiveProxyCount();
    }

private:
    std::shared_ptr<engine::android::JavaRuntime> runtime_;
    engine::android::JavaObjectRef center_;
};
#endif

}  // namespace

// Keeps the order of the listing, so back() is the latest call of that name. Callback numbers were
// given out over the whole listing, so the first one seen here may well be callback#2.
std::vector<StandIn::Call> StandIn::CallsNamed(std::string_view method) {
    std::vector<Call> named;
    for (auto& call : Calls()) {
        if (call.method == method) {
            // Moving is fine because Calls() built this listing for the loop alone.
            named.push_back(std::move(call));
        }
    }
    return named;
}

std::unique_ptr<StandIn> MakeStandIn(const std::string& runtime) {
#ifdef CUBELANE_JNI
    if (runtime == "jvm") {
        return std::make_unique<JvmStandIn>();
    }
#endif
    // Any name other than "jvm" ends here, and so does "jvm" in a build without JNI. Taking names
    // from StandInRuntimes() avoids asking for a runtime the build lacks.
    return std::make_unique<SimStandIn>();
}

std::vector<std::string> StandInRuntimes() {
#ifdef CUBELANE_JNI
    return {"sim", "jvm"};
#else
    return {"sim"};
#endif
}

}  // namespace sdktest

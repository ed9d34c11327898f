#include "sdk/sim/JavaSdkCenter.h"

#include "engine/android/JavaRuntime.h"

#ifdef CUBELANE_JNI
#include "engine/android/JavaVm.h"
#include "engine/android/JniRuntime.h"
#endif

namespace Sdk::sim {

using engine::android::JavaType;
using engine::android::JavaValue;

std::shared_ptr<engine::android::JavaRuntime> JavaSdkCenter::StartVm(
    std::string& error, const std::vector<std::string>& vmOptions) {
#ifdef CUBELANE_JNI
    using engine::android::JavaVm;
    return JavaVm::Start({{JavaVm::ProjectJar(BRIDGE_JAR), JavaVm::ProjectJar(STAND_IN_JAR)}, vmOptions},
                         error);
#else
    (void)vmOptions;
    // The signature is the same without JNI, so callers handle null and the error text and need no
    // conditional code.
    error = "this build has no Java bridge";
    return nullptr;
#endif
}

void JavaSdkCenter::Install(engine::android::JavaRuntime& runtime,
                            const SimSdkCenterOptions& options) {
    // Values are passed by position, so the order must match the Java method. The separate flag
    // tells a network time of 0 from none.
    const JavaValue args[] = {
        JavaValue(std::int64_t{options.delay.count()}),
        JavaValue(options.timing == SimTiming::Driven),
        JavaValue(options.logSwitch),
        JavaValue(options.loadingReady),
        JavaValue(options.buglyId),
        JavaValue(options.networkTime.has_value()),
        JavaValue(options.networkTime.value_or(0)),
    };
    runtime.CallStatic(SimSdkCenter::CLASS_NAME, "Install", args, JavaType::Void);
    for (const auto& [abName, content] : options.abContent) {
        const JavaValue entry[] = {JavaValue(abName), JavaValue(content)};
        runtime.CallStatic(SimSdkCenter::CLASS_NAME, "PutAbContent", entry, JavaType::Void);
    }
}

}  // namespace Sdk::sim

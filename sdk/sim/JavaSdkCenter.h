#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/sim/SimSdkCenter.h"

namespace engine::android {
class JavaRuntime;
}

namespace Sdk::sim {

/// The Java stand-in of the native SDK object ("com.pelmor.SdkCenter", built from our own Java
/// sources) in the process's Java VM: the same answers, threads and timing as SimSdkCenter, but
/// reached through JNI, as a phone's SDK is.
class JavaSdkCenter {
public:
    static constexpr const char* BRIDGE_JAR = "cubelane-bridge.jar";
    static constexpr const char* STAND_IN_JAR = "cubelane-sdkcenter.jar";

    /// Starts the process's Java VM with the bridge and the stand-in on its class path; null
    /// with `error` saying why when there is none (or the build has no JNI).
    static std::shared_ptr<engine::android::JavaRuntime> StartVm(
        std::string& error, const std::vector<std::string>& vmOptions = {});

    /// Puts a new stand-in with these options into SdkCenter.sInstance (the one before stops).
    static void Install(engine::android::JavaRuntime& runtime, const SimSdkCenterOptions& options);
};

}  // namespace Sdk::sim

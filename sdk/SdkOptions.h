#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Sdk {

enum class SdkPlatform {
    /// The offline proxy (every platform but Android).
    Default,
    /// The Android proxy over the simulated native runtime.
    AndroidSim,
    /// The Android proxy over JNI, in an embedded Java VM, with the Java stand-in of the native
    /// SDK object; the caller starts the VM and hands its runtime to SdkMgr::Configure.
    AndroidJvm,
};

/// Where the network time comes from off the device.
enum class NetworkTimeMode {
    /// The device clock, known at once.
    DeviceClock,
    /// A fixed time at start, advancing with the game's clock.
    Fixed,
    /// Never obtained.
    Unknown,
};

/// How the SDK layer runs off the device; app/ fills it from the command line and hands it to
/// SdkMgr::Configure before the game starts.
struct SdkOptions {
    SdkPlatform platform = SdkPlatform::Default;
    /// JSON object: experiment name -> object of parameters. Empty: none.
    std::string remoteConfigFile;
    NetworkTimeMode networkTime = NetworkTimeMode::DeviceClock;
    std::int64_t networkTimeMs = 0;
    /// How long the simulated native layer takes to load, show and call back.
    std::chrono::milliseconds simulatedDelay{300};
    /// The stand-in native layer's delays and clock follow the game's clock (headless runs, so
    /// that they repeat exactly) instead of real time.
    bool followGameTime = false;
    /// Keep the calls for a script to read; a run that never reads them (the bot) turns this off,
    /// or the record fills with every launch's switch reads.
    bool recordCalls = true;

    /// "default" | "android-sim" | "android-jvm".
    static std::optional<SdkPlatform> ParsePlatform(std::string_view text);
    /// "none" or milliseconds since 1970 (digits, optionally signed). False for anything else.
    static bool ParseNetworkTime(std::string_view text, SdkOptions& into);
};

}  // namespace Sdk

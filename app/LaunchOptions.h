#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace cl::app {

enum class SdkPlatform { Default, AndroidSim, AndroidJvm };

/// What the command line asked for, checked and with defaults filled in.
struct LaunchOptions {
    bool headless = false;
    std::filesystem::path dataDir;
    std::optional<std::uint32_t> seed;
    /// Script file; "-" is standard input.
    std::optional<std::string> script;
    std::optional<std::filesystem::path> remoteConfig;
    /// Network time in ms since 1970; empty = the device clock, or unknown when
    /// `networkTimeUnknown` ("none").
    std::optional<std::int64_t> networkTimeMs;
    bool networkTimeUnknown = false;
    SdkPlatform platform = SdkPlatform::Default;
    std::optional<std::filesystem::path> screenshot;
    /// The last 1.5 s of the run written there as an animated PNG at the end.
    std::optional<std::filesystem::path> recording;
    std::optional<int> autoplay;
    engine::LogLevel logLevel = engine::LogLevel::Info;
};

}  // namespace cl::app

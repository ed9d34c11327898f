/*
 * Turns command-line words into SDK option values, reporting text it cannot read through an empty
 * optional or a false result instead of an exception.
 */
#include "sdk/SdkOptions.h"

#include <charconv>

namespace Sdk {

std::optional<SdkPlatform> SdkOptions::ParsePlatform(std::string_view text) {
    if (text == "default") {
        return SdkPlatform::Default;
    }
    if (text == "android-sim") {
        return SdkPlatform::AndroidSim;
    }
    if (text == "android-jvm") {
        return SdkPlatform::AndroidJvm;
    }
    return std::nullopt;
}

bool SdkOptions::ParseNetworkTime(std::string_view text, SdkOptions& into) {
    if (text == "none") {
        into.networkTime = NetworkTimeMode::Unknown;
        return true;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The parser stops at the first character it cannot use, so "12ab" yields 12 but leaves `stop`
    // short of `end` and is refused; `into` is still untouched then.
    if (text.empty() || error != std::errc() || stop != end) {
        return false;
    }
    into.networkTime = NetworkTimeMode::Fixed;
    into.networkTimeMs = value;
    return true;
}

}  // namespace Sdk

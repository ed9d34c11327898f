#pragma once

#include <string_view>

namespace Sdk {

/// The bridge's log gate: writes only while the native layer's log switch is on. Any thread.
class DebugUtils {
public:
    static void Log(std::string_view message);
    static void LogError(std::string_view message);
};

}  // namespace Sdk

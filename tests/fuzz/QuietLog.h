#pragma once

#include <spdlog/spdlog.h>

#include "engine/Log.h"

namespace fuzzsupport {

/// Bad inputs log an error each; printing them would cost most of the fuzzer's time.
inline void SilenceLog() {
    engine::Log::Level();  // creates the engine's logger so the registry knows it
    spdlog::set_level(spdlog::level::off);
}

}  // namespace fuzzsupport

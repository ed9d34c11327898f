#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "engine/Log.h"
#include "sdk/SdkMgr.h"

// Shared by the three callback adapters; not for other code.
namespace Sdk::imp::support {

inline std::string ThreadDescription() {
    std::ostringstream text;
    text << std::this_thread::get_id();
    return text.str();
}

inline void LogUnknown(std::string_view adapter, std::string_view method) {
    engine::Log::Warning(std::string(SdkMgr::LOG_TAG) + "--" + std::string(adapter) +
                         ": ignored call " + std::string(method));
}

// A step queued before the facade was torn down (tests only) finds nothing to post to.
template <class Post>
void WithMgr(Post post) {
    if (SdkMgr::HasInstance()) {
        post(SdkMgr::Instance());
    }
}
}  // namespace Sdk::imp::support

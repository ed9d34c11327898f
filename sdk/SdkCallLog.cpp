/*
 * Gathers calls in memory and prints them as one line of JSON, emptying the list in the same step,
 * so two takes share no call.
 */
#include "sdk/SdkCallLog.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Log.h"

namespace Sdk {

void SdkCallLog::Record(std::string method, std::vector<SdkCallArg> args) {
    if (entries_.size() >= kMaxEntries) {
        // Dropping 10000 at once means the vector is shifted once per 10000 further calls, not on
        // each one.
        entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 10);
        if (!warnedFull_) {
            warnedFull_ = true;
            engine::Log::Warning("SdkManager_Game--call record full; dropping the oldest calls");
        }
    }
    entries_.push_back({std::move(method), std::move(args)});
}

std::string SdkCallLog::TakeJson() {
    nlohmann::ordered_json calls = nlohmann::ordered_json::array();
    for (const auto& entry : entries_) {
        nlohmann::ordered_json args = nlohmann::ordered_json::array();
        for (const auto& arg : entry.args) {
            std::visit([&args](const auto& value) { args.push_back(value); }, arg);
        }
        calls.push_back({{"method", entry.method}, {"args", std::move(args)}});
    }
    entries_.clear();
    // With replace, text that is not valid UTF-8 becomes U+FFFD instead of making dump throw.
    return calls.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Sdk

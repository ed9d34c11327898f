/*
 * Turns a JSON file into a map from experiment name to that experiment's JSON text. Load and Parse
 * are lenient, logging a problem and keeping what is usable, while Check is strict and returns the
 * first problem without logging. Both go through ReadRoot, so they agree on what counts as a valid
 * root.
 */
#include "sdk/RemoteConfigFile.h"

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace Sdk {
namespace {

void Refuse(const std::string& origin, const std::string& why) {
    engine::Log::Error("SdkManager_Game--remote config " + origin + ": " + why +
                       "; running without remote config");
}

// The file's JSON root, or why there is none.
nlohmann::json ReadRoot(const std::string& text, std::string& why) {
    nlohmann::json root = engine::ParseJson(text, why);
    // A failed parse is tested first so that its reason in why is not overwritten. A root of the
    // wrong type is then turned into a discarded value, leaving callers a single failure test.
    if (!root.is_discarded() && !root.is_object()) {
        why = "not a JSON object";
        root = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return root;
}

}  // namespace

std::map<std::string, std::string> RemoteConfigFile::Load(const std::string& path) {
    const engine::FileText file = engine::ReadWholeFile(path);
    if (file.status != engine::FileText::Status::Read) {
        Refuse(path, file.error);
        return {};
    }
    return Parse(file.text, path);
}

std::optional<std::string> RemoteConfigFile::Check(const std::string& path) {
    const engine::FileText file = engine::ReadWholeFile(path);
    if (file.status != engine::FileText::Status::Read) {
        return file.error;
    }
    std::string why;
    const nlohmann::json root = ReadRoot(file.text, why);
    if (root.is_discarded()) {
        return path + " is " + why;
    }
    for (const auto& [name, parameters] : root.items()) {
        if (!parameters.is_object()) {
            return path + ": experiment '" + name + "' is not an object of parameters";
        }
    }
    return std::nullopt;
}

std::map<std::string, std::string> RemoteConfigFile::Parse(const std::string& text,
                                                           const std::string& origin) {
    std::string why;
    const nlohmann::json root = ReadRoot(text, why);
    if (root.is_discarded()) {
        Refuse(origin, why);
        return {};
    }
    std::map<std::string, std::string> experiments;
    for (const auto& [name, parameters] : root.items()) {
        if (!parameters.is_object()) {
            engine::Log::Error("SdkManager_Game--remote config " + origin + ": experiment " + name +
                               " is not an object; left out");
            continue;
        }
        // Written compactly: {"a": {"x": 1}} gives "a" the text {"x":1}. The replace handler
        // substitutes invalid UTF-8, where the default one would throw.
        experiments[name] =
            parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return experiments;
}

}  // namespace Sdk

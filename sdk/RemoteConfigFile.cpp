#include "sdk/RemoteConfigFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace Sdk {
namespace {

void Refuse(const std::string& origin, const std::string& why) {
    engine::Log::Error("SdkManager_Game--remote config " + origin + ": " + why +
                       "; running without remote config");
}

}  // namespace

std::map<std::string, std::string> RemoteConfigFile::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Refuse(path, "cannot be read");
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

std::map<std::string, std::string> RemoteConfigFile::Parse(const std::string& text,
                                                           const std::string& origin) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Refuse(origin, root.is_discarded() ? "not JSON" : "not a JSON object");
        return {};
    }
    std::map<std::string, std::string> experiments;
    for (const auto& [name, parameters] : root.items()) {
        if (!parameters.is_object()) {
            engine::Log::Error("SdkManager_Game--remote config " + origin + ": experiment " + name +
                               " is not an object; left out");
            continue;
        }
        experiments[name] =
            parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return experiments;
}

}  // namespace Sdk

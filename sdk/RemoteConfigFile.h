#pragma once

#include <map>
#include <optional>
#include <string>

namespace Sdk {

/// Reads a remote-config file for desktop runs: a JSON object of experiment name -> object of
/// parameters. Each experiment is kept as the text of its object.
class RemoteConfigFile {
public:
    /// A missing, broken or oversized file, or one that is not a regular file, is logged and
    /// gives no content; an experiment whose value is not an object is logged and left out.
    static std::map<std::string, std::string> Load(const std::string& path);
    static std::map<std::string, std::string> Parse(const std::string& text,
                                                    const std::string& origin);

    /// Why the file cannot serve as remote configuration (naming the file); empty when it can.
    static std::optional<std::string> Check(const std::string& path);
};

}  // namespace Sdk

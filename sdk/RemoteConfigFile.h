#pragma once

#include <map>
#include <string>

namespace Sdk {

/// Reads a remote-config file for desktop runs: a JSON object of experiment name -> object of
/// parameters. Each experiment is kept as the text of its object.
class RemoteConfigFile {
public:
    /// A missing or broken file is logged and gives no content; an experiment whose value is
    /// not an object is logged and left out.
    static std::map<std::string, std::string> Load(const std::string& path);
    static std::map<std::string, std::string> Parse(const std::string& text,
                                                    const std::string& origin);
};

}  // namespace Sdk

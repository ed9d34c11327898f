#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace cl::app {

/// The flags of the game binary.
class CommandLine {
public:
    /// Either options to run with, or an exit code with the text to print (help and version
    /// go to standard output with code 0, mistakes to standard error with code 2).
    struct Result {
        std::optional<LaunchOptions> options;
        int exitCode = 0;
        std::string message;
    };

    /// `args` excludes the program name. `environment` answers variables such as HOME.
    static Result Parse(const std::vector<std::string>& args,
                        const std::function<std::optional<std::string>(const char*)>& environment);

    /// $XDG_DATA_HOME/cubelane, else ~/.local/share/cubelane; empty when neither is known.
    static std::filesystem::path DefaultDataDir(
        const std::function<std::optional<std::string>(const char*)>& environment);
};

}  // namespace cl::app

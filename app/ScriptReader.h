#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/ScriptCommand.h"

namespace cl::app {

/// Reads scripts of the automation contract: one command a line, "#" starts a comment (at the
/// start of a line or after a blank), blank lines are ignored.
class ScriptReader {
public:
    /// Time limit of a `waitfor` that names none.
    static constexpr double kDefaultWaitLimit = 10.0;
    /// Longest `frames` count and longest `wait`/limit accepted, so a typo cannot stall a run
    /// for days.
    static constexpr std::int64_t kMaxFrames = 10'000'000;
    static constexpr double kMaxSeconds = 86'400.0;
    /// Held items move within this distance of the lane's middle.
    static constexpr double kLaneHalfWidth = 1.7;
    static constexpr double kScreenWidth = 1080.0;
    static constexpr double kScreenHeight = 1920.0;

    /// Checks every line; throws ScriptError (BadInput, "SOURCE:LINE: message") at the first
    /// bad one.
    static Script Parse(std::string_view text, const std::string& source);

    /// Reads the file `name` ("-" = `standardInput`) and parses it; a file that cannot be read
    /// is a ScriptError too.
    static Script ReadFile(const std::string& name, std::istream& standardInput);
};

}  // namespace cl::app

#pragma once

#include <stdexcept>
#include <string>

#include "app/ExitCode.h"

namespace cl::app {

/// Ends a scripted run: the message ("FILE:LINE: ...") goes to standard error and the process
/// exits with `code`.
class ScriptError : public std::runtime_error {
public:
    ScriptError(ExitCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}

    ExitCode code() const { return code_; }

private:
    ExitCode code_;
};

}  // namespace cl::app

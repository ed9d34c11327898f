#pragma once

namespace cl::app {

/// Process exit status of the game binary; outside tests rely on these values.
enum class ExitCode : int {
    Done = 0,
    Failure = 1,
    BadInput = 2,
    WaitTimedOut = 3,
};

constexpr int ToInt(ExitCode code) {
    return static_cast<int>(code);
}

}  // namespace cl::app

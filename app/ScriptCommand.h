#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/UiPath.h"

namespace cl::app {

enum class CommandKind {
    Frames,
    Wait,
    WaitForWindow,
    WaitForClosed,
    WaitForReady,
    WaitForStill,
    Press,
    Move,
    Release,
    Tap,
    Click,
    Launch,
    Pause,
    Resume,
    Quit,
    LowMemory,
    Dump,
    Ui,
    Events,
};

/// One checked line of a script; only the members its kind uses are set.
struct ScriptCommand {
    CommandKind kind = CommandKind::Frames;
    int line = 0;
    /// The line as written, without its comment, for messages.
    std::string text;
    std::int64_t frames = 0;
    /// `wait` length, or the time limit of a `waitfor`.
    double seconds = 0.0;
    /// Screen point of a pointer command; `x` alone is the lane position of `launch`.
    double x = 0.0;
    double y = 0.0;
    /// Window of `waitfor window` / `waitfor closed`.
    std::string window;
    /// Element of `click` / `ui`.
    UiPath path;
};

/// A whole script, read and checked before any of it runs.
struct Script {
    /// File name for messages ("<stdin>" for standard input).
    std::string source;
    std::vector<ScriptCommand> commands;
};

}  // namespace cl::app

#pragma once

#include <iosfwd>
#include <optional>

#include "app/LaunchOptions.h"
#include "app/ScriptCommand.h"

namespace cl::app {

/// The windowed kind of run (RunWindowedGame). On the desktop the window, GL and sound device
/// live in a module loaded only here, so a headless run never maps their libraries; a module that
/// is missing or does not fit this binary fails the run with a clear error. Exit status.
int LaunchWindowedGame(const LaunchOptions& options, const std::optional<Script>& script,
                       std::ostream& out, std::ostream& err);

/// What the module exports: its entry point, and the build it belongs to.
using WindowedEntry = int(const LaunchOptions&, const std::optional<Script>&, std::ostream&,
                          std::ostream&);
inline constexpr const char* kWindowedEntryName = "cubelane_run_windowed_game";
inline constexpr const char* kWindowedBuildName = "cubelane_windowed_build";

}  // namespace cl::app

#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// Writes a crash report when the process dies of an uncaught exception or a fatal signal
/// (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS): app id, what killed it and a stack trace, to
/// DIR/crash-<time>-<pid>.txt and to standard error. The process then dies as it would have.
class CrashReporter {
public:
    /// Installs the handlers (once; later calls only change the id and the folder). The app id
    /// is a plain identifier of the build and is written into every report.
    static void Init(std::string_view appId, const std::filesystem::path& dataDir);
    static bool IsInitialized();
};

}  // namespace engine

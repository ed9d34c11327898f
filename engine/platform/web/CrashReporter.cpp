// The browser's crash report: what killed the game and the stack the browser gives, to the
// console (where the page's error reporting and the tests look). There are no signals to catch
// and no file worth writing: a tab that died is reloaded, not inspected.
#include "engine/crash/CrashReporter.h"

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

struct ReporterState {
    std::string appId;
    bool installed = false;
};

ReporterState& State() {
    static ReporterState& state = *new ReporterState;  // still needed during exit
    return state;
}

std::string BrowserStack() {
    const int flags = EM_LOG_JS_STACK | EM_LOG_C_STACK;
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    if (size <= 0) {
        return "(no stack)";
    }
    std::vector<char> stack(static_cast<std::size_t>(size));
    emscripten_get_callstack(flags, stack.data(), size);
    return stack.data();
}

std::string CurrentException() {
    try {
        if (const std::exception_ptr current = std::current_exception()) {
            std::rethrow_exception(current);
        }
    } catch (const std::exception& error) {
        return std::string("uncaught exception: ") + error.what();
    } catch (...) {
        return "uncaught exception of an unknown type";
    }
    return "std::terminate called";
}

[[noreturn]] void OnTerminate() {
    const std::string report = "crash: app " + State().appId + ": " + CurrentException() + "\n" +
                               BrowserStack();
    Log::Error(report);
    std::abort();
}

}  // namespace

void CrashReporter::Init(std::string_view appId, const std::filesystem::path& /*dataDir*/) {
    ReporterState& state = State();
    state.appId = appId;
    if (!state.installed) {
        std::set_terminate(OnTerminate);
        state.installed = true;
    }
    Log::Info("crash reporter ready, app id " + state.appId);
}

bool CrashReporter::IsInitialized() {
    return State().installed;
}

}  // namespace engine

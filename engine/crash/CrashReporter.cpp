/*
 * Turns an uncaught exception or a fatal signal into a text report, then lets the process die.
 * Init fills a shared state with the app id and folder and installs a signal handler and a
 * terminate handler. Both collect a stack trace with backward-cpp and pass it to Report, which
 * writes the file first and standard error second. An atomic flag shared by both paths lets one
 * report through, so a fault inside the reporting itself goes straight to the process's end.
 */
#include "engine/crash/CrashReporter.h"

#include <cxxabi.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>
#include <backward.hpp>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <sstream>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
// Unwinding, symbol lookup and text formatting run on this stack when the handler uses it, so it
// has to hold far more than a bare handler would.
constexpr size_t kAltStackSize = 256 * 1024;

struct ReporterState {
    std::string appId;
    std::filesystem::path dataDir;
    bool installed = false;
};

// Never destroyed: a fatal signal can arrive during static destruction (a sanitizer's exit-time
// abort does), and the handler still needs the app id and the folder.
ReporterState& State() {
    // Init calls this before it installs the handlers, so a handler finds the object already
    // built.
    static ReporterState& state = *new ReporterState;
    return state;
}

// Set once a report is under way: a second fault while reporting dies at once.
std::atomic<bool> reporting{false};

std::string SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
        default:
            return "signal " + std::to_string(signal);
    }
}

// The buffer holds 31 characters and the terminator. The longer format used here yields 23, and
// strftime leaves the content unspecified when the text does not fit, so a longer format needs a
// larger array.
std::string TimeStamp(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), format, &parts);
    return text.data();
}

// Source snippets and colour codes are off because the same text goes to a plain file.
std::string TraceText(backward::StackTrace& trace) {
    backward::Printer printer;
    printer.snippet = false;
    printer.address = true;
    printer.color_mode = backward::ColorMode::never;
    std::ostringstream text;
    printer.print(trace, text);
    return text.str();
}

std::string ReportText(const std::string& cause, backward::StackTrace& trace) {
    const ReporterState& state = State();
    return "Cube Lane crash report\napp id: " + state.appId +
           "\ntime: " + TimeStamp("%Y-%m-%d %H:%M:%S UTC") + "\npid: " + std::to_string(getpid()) +
           "\ncause: " + cause + "\n\n" + TraceText(trace);
}

// write may take fewer bytes than offered, so the loop resumes at the first unsent byte. A result
// of zero or less ends it and drops the rest.
void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written <= 0) {
            return;
        }
        done += static_cast<size_t>(written);
    }
}

// Written with plain stdio and write(2): the process may be in any state here.
std::string SaveReport(const std::string& report) {
    // The time has one-second resolution; the pid separates two processes that die in the same
    // second.
    const std::filesystem::path file = State().dataDir / ("crash-" + TimeStamp("%Y%m%d-%H%M%S") +
                                                          "-" + std::to_string(getpid()) + ".txt");
    if (FILE* out = std::fopen(file.c_str(), "w")) {
        std::fwrite(report.data(), 1, report.size(), out);
        std::fclose(out);
        return file.string();
    }
    // The empty path tells Report that the file could not be opened.
    return "";
}

void Report(const std::string& cause, backward::StackTrace& trace) {
    const std::string report = ReportText(cause, trace);
    const std::string file = SaveReport(report);
    WriteAll(STDERR_FILENO, "[crash] " + report +
                                (file.empty() ? "[crash] the report could not be saved\n"
                                              : "[crash] report saved to " + file + "\n"));
}

void RestoreDefault(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    // The default action comes back before any other work, so a repeat of this signal kills the
    // process instead of entering here again. A different fatal signal can still enter, but finds
    // the flag set and skips to raise().
    RestoreDefault(signal);
    if (!reporting.exchange(true)) {
        backward::StackTrace trace;
#if defined(__x86_64__)
        // Starting from the saved instruction pointer puts the faulting function at the top of the
        // trace, without the handler's own frames.
        auto* machine = static_cast<ucontext_t*>(context);
        void* faultAt = reinterpret_cast<void*>(machine->uc_mcontext.gregs[REG_RIP]);
        trace.load_from(faultAt, 32, context, info->si_addr);
#else
        trace.load_here(32, context, info->si_addr);
#endif
        Report(SignalName(signal) + " (" + strsignal(signal) + ")", trace);
    }
    // Die of the same signal, so the parent sees the usual status. The handler runs with the
    // signal blocked: unblock it, or raise() would only leave it pending.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signal);
    pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
    raise(signal);
    // Reached only if raise() did not kill the process; SIGSEGV, 11 on Linux, then gives status
    // 139.
    _exit(128 + signal);
}

std::string CurrentExceptionText() {
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        return "std::terminate called without an active exception";
    }
    std::string type = "unknown type";
    if (const std::type_info* info = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(info->name(), nullptr, nullptr, &status);
        type = status == 0 && demangled != nullptr ? demangled : info->name();
        std::free(demangled);
    }
    // Rethrowing is how the message is reached through an exception_ptr. A type outside
    // std::exception has no what(), so a thrown int gives just "uncaught exception int".
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return "uncaught exception " + type + ": " + error.what();
    } catch (...) {
        return "uncaught exception " + type;
    }
}

[[noreturn]] void OnTerminate() {
    if (!reporting.exchange(true)) {
        backward::StackTrace trace;
        trace.load_here(32);
        const std::string cause = CurrentExceptionText();
        Log::Error("crash: " + cause);
        Report(cause, trace);
    }
    // With the default action back, abort() kills the process directly and does not pass through
    // OnFatalSignal.
    RestoreDefault(SIGABRT);
    std::abort();
}

void InstallAltStack() {
    // Lets the handler run after a stack overflow.
    static std::array<char, kAltStackSize> memory{};
    // sigaltstack registers the memory for the calling thread, which is the one that first calls
    // Init.
    stack_t stack{};
    stack.ss_sp = memory.data();
    stack.ss_size = memory.size();
    sigaltstack(&stack, nullptr);
}

void InstallHandlers() {
    InstallAltStack();
    for (const int signal : kFatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    std::set_terminate(OnTerminate);
}

}  // namespace

void CrashReporter::Init(std::string_view appId, const std::filesystem::path& dataDir) {
    // Id and folder are stored before the handlers go in, so a crash right after installation has
    // both. A folder that cannot be created is only logged, as reports still reach standard error.
    ReporterState& state = State();
    state.appId = appId;
    state.dataDir = dataDir;
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        Log::Warning("crash reporter: cannot create " + dataDir.string() + ": " + error.message());
    }
    if (!state.installed) {
        InstallHandlers();
        state.installed = true;
    }
    Log::Info("crash reporter ready, app id " + state.appId);
}

bool CrashReporter::IsInitialized() {
    return State().installed;
}

}  // namespace engine

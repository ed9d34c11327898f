/*
 * Sends log messages to a stderr logger and to registered observers, and offers a capture that
 * records them for later questions. Write is the one path for all severities: it drops messages
 * below the current level, logs the rest and then calls the observers under the state's mutex.
 * LogCapture is such an observer, with a mutex of its own around its lines.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Observer> observers;
    int nextId = 1;
    // Atomic, so that Write can drop a message without taking the mutex, which guards the
    // observers and the next id.
    std::atomic<LogLevel> level{LogLevel::Info};
    std::shared_ptr<spdlog::logger> logger = MakeLogger();

    static std::shared_ptr<spdlog::logger> MakeLogger() {
        // spdlog registers loggers by name and throws on a duplicate, so this must run once; the
        // static in State() sees to that.
        auto logger = spdlog::stderr_color_mt("cubelane");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
        return logger;
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (level < state.level.load()) {
        return;
    }
    // The message goes in as an argument, not as the format, so braces in it are printed as they
    // are.
    state.logger->log(ToSpdlog(level), "{}", message);
    std::lock_guard lock(state.mutex);
    // Observers run with the mutex held: one that adds or removes observers, or logs a message
    // that passes the level, would lock it a second time.
    for (const auto& [id, observer] : state.observers) {
        observer(level, message);
    }
}

void Log::SetLevel(LogLevel level) {
    State().level = level;
}

LogLevel Log::Level() {
    return State().level.load();
}

int Log::AddObserver(Observer observer) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.observers.emplace(id, std::move(observer));
    return id;
}

// Waits for a Write that is calling observers, so once this returns the removed observer is not
// running and will not be called again. The LogCapture destructor relies on that.
void Log::RemoveObserver(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.observers.erase(id);
}

// The observer keeps `this`, so the capture must stay at its address while registered.
LogCapture::LogCapture()
    : observerId_(Log::AddObserver([this](LogLevel level, std::string_view text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveObserver(observerId_);
}

// Answers a copy, which the caller can walk while other threads go on logging.
std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_) {
        if (line.level == level && line.text == text) {
            return true;
        }
    }
    return false;
}

bool LogCapture::HasPrefix(LogLevel level, std::string_view prefix) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_) {
        if (line.level == level && std::string_view(line.text).starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const Line& line : lines_) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine

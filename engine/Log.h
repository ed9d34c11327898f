#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// The engine's log: information, warning and error lines to standard error. Thread-safe.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Lines below this level are dropped (for output and observers alike).
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    /// Observers see every line that passes the level; used by tests and the crash reporter.
    using Observer = std::function<void(LogLevel, std::string_view)>;
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);
};

/// Collects log lines while it lives; tests use it to check the exact messages.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    /// True when some line of that level equals the text exactly.
    bool Has(LogLevel level, std::string_view text) const;
    /// True when some line of that level starts with the text.
    bool HasPrefix(LogLevel level, std::string_view prefix) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int observerId_;
};

}  // namespace engine

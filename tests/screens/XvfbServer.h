#pragma once

#include <sys/types.h>

#include <string>

namespace screens {

/// A private X server (Xvfb) for the suite's windowed runs; stopped when destroyed. When Xvfb
/// is missing or does not start, `display()` is empty and the runs fall back to SDL's offscreen
/// driver.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// ":N", or empty when no server runs.
    const std::string& display() const { return display_; }
    /// Why there is no server (empty while one runs).
    const std::string& failure() const { return failure_; }

private:
    void Stop();

    pid_t pid_ = -1;
    std::string display_;
    std::string failure_;
};

}  // namespace screens

/*
 * Starts an Xvfb child process and learns its display number through a pipe. The constructor
 * forks, the child executes Xvfb with the pipe's write end as its `-displayfd`, and the parent
 * waits for the number. Success leaves ":N" in `display_`; a failure leaves it empty and puts the
 * reason in `failure_`.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace screens {
namespace {

constexpr int kStartTimeoutMs = 10000;

/// The display number Xvfb writes to `fd` once it accepts clients; empty after the timeout.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    while (poll(&waiting, 1, kStartTimeoutMs) > 0) {
        char c = 0;
        // End of file also ends the wait, so a child that exits early is noticed without sitting
        // out the timeout.
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    return number;
}

}  // namespace

XvfbServer::XvfbServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        failure_ = "no pipe for Xvfb";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // Xvfb's chatter about fonts and keymaps is not the game's.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails; `_exit` skips the exit handlers and stdio buffers
        // inherited from the parent.
        _exit(127);
    }
    // Must precede the read: while the parent holds a write end, the child's exit gives no end of
    // file.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        failure_ = "fork failed";
        return;
    }
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        failure_ = "Xvfb did not start";
        Stop();
        return;
    }
    display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    Stop();
}

void XvfbServer::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // Makes a second call harmless, as when the destructor follows a failed start.
    pid_ = -1;
    display_.clear();
}

}  // namespace screens

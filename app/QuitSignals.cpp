#include "app/QuitSignals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace cl::app {
namespace {

std::atomic<bool> received{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void NoteQuitSignal(int /*signal*/) {
    received.store(true, std::memory_order_relaxed);
}

}  // namespace

void QuitSignals::Install(bool interruptReads) {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes carry on; the loop sees the flag at the next frame.
    action.sa_flags = interruptReads ? 0 : SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
}

bool QuitSignals::Received() {
    return received.load(std::memory_order_relaxed);
}

}  // namespace cl::app

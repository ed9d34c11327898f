#pragma once

namespace cl::app {

/// SIGTERM, SIGHUP and SIGINT ask the app to quit the way it quits (the field saves, exit 0)
/// instead of killing it. The handler only notes the signal; the frame loop acts on it. The one
/// place the process touches signal dispositions, apart from the crash reporter's fatal ones.
class QuitSignals {
public:
    /// Before any library (SDL) looks at the dispositions: SDL keeps handlers that are not the
    /// default ones.
    /// With `interruptReads`, a quit signal ends a read that waits (a script pipe nobody writes
    /// to) instead of resuming it; the game itself runs with resumed reads.
    static void Install(bool interruptReads = false);
    /// A quit signal has arrived since Install.
    static bool Received();
};

}  // namespace cl::app

#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/GameControl.h"
#include "app/GameView.h"
#include "app/ScriptCommand.h"

namespace cl::app {

/// Plays a checked script against the game, one command after another, printing `dump`, `ui`
/// and `events` lines to `out`.
class ScriptDriver {
public:
    static constexpr double kFramesPerSecond = 60.0;
    /// A cube slower than this counts as still.
    static constexpr float kStillSpeed = 0.1f;

    ScriptDriver(GameView& view, GameControl& control, std::ostream& out)
        : view_(view), control_(control), out_(out) {}

    /// Runs every command, then quits the way the app quits (unless `quit` did already). An app
    /// that quits on its own ends the script there.
    /// Throws ScriptError: BadInput for a click on nothing, WaitTimedOut for a `waitfor` that ran
    /// out; then the game is left as it was, unsaved.
    void Run(const Script& script);

    /// One command (a caller that interleaves commands with frames of its own, as the page does);
    /// throws as Run does. Answers false when the script ends here.
    bool Execute(const Script& script, const ScriptCommand& command);

    /// Frames that cover `seconds` of game time.
    static std::int64_t FramesFor(double seconds);

private:
    void RunFrames(std::int64_t count);
    void WaitFor(const Script& script, const ScriptCommand& command,
                 const std::function<bool()>& condition);
    bool WindowOnScreen(const std::string& name) const;
    bool FieldIsStill() const;
    void Tap(double x, double y);
    void Click(const Script& script, const ScriptCommand& command);
    void PrintUi(const Script& script, const ScriptCommand& command);
    void Launch(const Script& script, const ScriptCommand& command);
    void PrintLine(const std::string& line);

    GameView& view_;
    GameControl& control_;
    std::ostream& out_;
};

}  // namespace cl::app

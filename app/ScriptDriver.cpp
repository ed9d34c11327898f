/*
 * Plays a checked script against the running game, one command after another. Commands that take
 * time push the game forward frame by frame through the control side, while conditions, element
 * lookups and printed state come from the view side. Run stops at the first command that ends the
 * app and otherwise quits the app after the last one. A command that cannot be carried out throws
 * a ScriptError carrying an exit code and the script line, which ends the run.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/LaunchGesture.h"
#include "app/ScriptError.h"
#include "app/StateDump.h"

namespace cl::app {
namespace {

std::string Where(const Script& script, const ScriptCommand& command) {
    return script.source + ":" + std::to_string(command.line) + ": ";
}

}  // namespace

// Rounds up to whole frames: 0.51 s is 30.6 frames and gives 31, while 0 s gives 0.
std::int64_t ScriptDriver::FramesFor(double seconds) {
    // The small slack keeps 0.5 s at 30 frames despite rounding in the product.
    return static_cast<std::int64_t>(std::ceil(seconds * kFramesPerSecond - 1e-9));
}

// A ScriptError from a command passes straight through, and Quit() is then not called here.
void ScriptDriver::Run(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        // An app that quit on its own has saved already; the script ends with it, as `quit`.
        if (!Execute(script, command) || control_.HasQuit()) {
            return;
        }
    }
    control_.Quit();
}

// Answers false only for `quit`; an app that ends during any other command is noticed by the
// caller through HasQuit().
bool ScriptDriver::Execute(const Script& script, const ScriptCommand& command) {
    switch (command.kind) {
        case CommandKind::Frames:
            RunFrames(command.frames);
            break;
        case CommandKind::Wait:
            RunFrames(FramesFor(command.seconds));
            break;
        case CommandKind::WaitForWindow:
            WaitFor(script, command, [&] { return WindowOnScreen(command.window); });
            break;
        case CommandKind::WaitForClosed:
            WaitFor(script, command, [&] { return !WindowOnScreen(command.window); });
            break;
        case CommandKind::WaitForReady:
            WaitFor(script, command, [&] { return view_.ReadyToLaunch(); });
            break;
        case CommandKind::WaitForStill:
            WaitFor(script, command, [&] { return FieldIsStill(); });
            break;
        case CommandKind::Press:
        case CommandKind::Move:
        case CommandKind::Release: {
            const PointerPhase phase = command.kind == CommandKind::Press  ? PointerPhase::Down
                                       : command.kind == CommandKind::Move ? PointerPhase::Move
                                                                           : PointerPhase::Up;
            control_.Pointer(phase, command.x, command.y);
            control_.RunFrame();
            break;
        }
        case CommandKind::Tap:
            Tap(command.x, command.y);
            break;
        case CommandKind::Click:
            Click(script, command);
            break;
        case CommandKind::Launch:
            Launch(script, command);
            break;
        case CommandKind::Pause:
            control_.Pause(true);
            break;
        case CommandKind::Resume:
            control_.Pause(false);
            break;
        case CommandKind::Quit:
            control_.Quit();
            return false;
        case CommandKind::LowMemory:
            control_.LowMemory();
            break;
        case CommandKind::Dump:
            PrintLine(StateDump::State(view_));
            break;
        case CommandKind::Ui:
            PrintUi(script, command);
            break;
        case CommandKind::Events:
            // Taking the calls also forgets them, so a second `events` prints only what came in
            // between.
            PrintLine(StateDump::Events(view_.TakeSdkCalls()));
            break;
    }
    return true;
}

void ScriptDriver::RunFrames(std::int64_t count) {
    // The app can quit on its own in the middle of a long wait, so this is asked before each
    // frame.
    for (std::int64_t i = 0; i < count && !control_.HasQuit(); ++i) {
        control_.RunFrame();
    }
}

void ScriptDriver::WaitFor(const Script& script, const ScriptCommand& command,
                           const std::function<bool()>& condition) {
    const std::int64_t limit = FramesFor(command.seconds);
    // The condition is tested before the first frame and again after the last: a limit of 30
    // frames allows 31 tests, and a limit of 0 tests once without running a frame. An app that
    // quits meanwhile ends the wait without an error.
    for (std::int64_t frame = 0;; ++frame) {
        if (condition() || control_.HasQuit()) {
            return;
        }
        if (frame == limit) {
            break;
        }
        control_.RunFrame();
    }
    std::ostringstream message;
    message << Where(script, command) << command.text << ": not reached within " << command.seconds
            << " s";
    throw ScriptError(ExitCode::WaitTimedOut, message.str());
}

bool ScriptDriver::WindowOnScreen(const std::string& name) const {
    const auto windows = view_.WindowsOnScreen();
    return std::find(windows.begin(), windows.end(), name) != windows.end();
}

bool ScriptDriver::FieldIsStill() const {
    const auto cubes = view_.Cubes();
    // An empty field counts as still. A merging cube counts as moving even at zero speed, and the
    // held cube is tested like the others.
    return std::none_of(cubes.begin(), cubes.end(), [](const CubeState& cube) {
        return cube.merging || cube.vel.magnitude() >= kStillSpeed;
    });
}

void ScriptDriver::Tap(double x, double y) {
    control_.Pointer(PointerPhase::Down, x, y);
    // Down needs a frame of its own: the headless game keeps one pending touch for the UI, so an
    // Up queued before the frame would replace it.
    control_.RunFrame();
    control_.Pointer(PointerPhase::Up, x, y);
    control_.RunFrame();
}

void ScriptDriver::Click(const Script& script, const ScriptCommand& command) {
    const auto element = view_.FindElement(command.path);
    // Only being on screen is checked; a disabled element is tapped too.
    if (!element || !element->onScreen) {
        throw ScriptError(ExitCode::BadInput, Where(script, command) + "click: '" +
                                                  command.path.written + "' is not on screen");
    }
    Tap(element->centreX, element->centreY);
}

void ScriptDriver::PrintUi(const Script& script, const ScriptCommand& command) {
    const auto element = view_.FindElement(command.path);
    // Unlike `click`, this accepts an element that is off screen or hidden and prints its state.
    if (!element) {
        throw ScriptError(ExitCode::BadInput,
                          Where(script, command) + "ui: no element '" + command.path.written + "'");
    }
    PrintLine(StateDump::Ui(command.path, *element));
}

void ScriptDriver::Launch(const Script& script, const ScriptCommand& command) {
    // The gesture runs its own frames: one for the press, up to eight for moves and one for the
    // lift.
    if (const auto error = LaunchGesture(view_, control_).Perform(command.x);
        error && !control_.HasQuit()) {
        throw ScriptError(ExitCode::BadInput, Where(script, command) + *error);
    }
}

void ScriptDriver::PrintLine(const std::string& line) {
    // Flushed line by line so that a program reading the output through a pipe gets each answer
    // while the script is still running.
    out_ << line << '\n' << std::flush;
}

}  // namespace cl::app

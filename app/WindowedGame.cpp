/*
 * Runs the game in a real window on top of the bring-up that HeadlessGame does. The constructor
 * replaces the headless sound, pointer and drawing with windowed ones. Pointer events of the
 * window and touches made by keys meet in Pointer, which feeds both the UI and the finger that
 * play code reads. Frames pass through Step, with a fixed time step for RunFrame and without one
 * for LiveFrame. RunWindowedGame opens the window or falls back to a run without one, plays the
 * script or waits for closing, then writes the requested files and chooses the exit code.
 */
#include "app/WindowedGame.h"

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string_view>

#include "app/ExitCode.h"
#include "app/ScriptDriver.h"
#include "app/UiReader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayTuning.h"
#include "gui/GRoot.h"
#include "ui/WinFty.h"
#include "uidraw/GuiPainter.h"

namespace cl::app {
namespace {

/// Bodies the physics step moves are drawn between steps; kinematic ones follow their tweens.
bool MovedByPhysics(const engine::GameObject& object) {
    // Objects without a body, with a disabled one or with a kinematic one are drawn at their
    // current place.
    const auto* body = object.GetComponent<engine::Rigidbody>();
    return body != nullptr && body->enabled() && !body->isKinematic();
}

/// Window points to drawable pixels (they differ on high-DPI screens).
gui::Vec2 ToDrawablePixels(const engine::Window& window, float x, float y) {
    // The lower bound of 1 avoids a division by zero when the window reports no size. With a
    // window 540 points wide and a drawable of 1080 pixels the factor is 2, so point 100 lands on
    // pixel 200.
    const float sx = static_cast<float>(window.drawableWidth()) /
                     static_cast<float>(std::max(window.width(), 1));
    const float sy = static_cast<float>(window.drawableHeight()) /
                     static_cast<float>(std::max(window.height(), 1));
    return {x * sx, y * sy};
}

PointerPhase ToPhase(engine::PointerEvent::Phase phase) {
    switch (phase) {
        case engine::PointerEvent::Phase::Down:
            return PointerPhase::Down;
        case engine::PointerEvent::Phase::Move:
            return PointerPhase::Move;
        case engine::PointerEvent::Phase::Up:
            // Leaves the switch for the shared return below, so the function has a result for
            // whatever value comes in.
            break;
    }
    return PointerPhase::Up;
}

/// High behind the launch line: the whole lane, walls included, fits the width of a 9:20 screen
/// and leaves the top and bottom bands to the main window's controls.
void FrameTheLane(engine::GlRenderer& renderer) {
    engine::CameraView view;
    // The view drops 13.5 units over 14 units forward (from z -13 to 1), so it looks down at about
    // 44 degrees.
    view.eye = {0.0f, 13.5f, -13.0f};
    view.target = {0.0f, 0.0f, 1.0f};
    renderer.SetCamera(view);
    // Blobs lie on the lane floor, not on the ground under it.
    renderer.SetShadowPlane(Vyx::PlayTuning::kFloorTop);
}

}  // namespace

// The comparison is exact: "MSAA" in capitals is not recognised, gives the warning and falls back
// to automatic.
engine::gl::AntiAliasing WindowedGame::AntiAliasingFromEnvironment() {
    const char* chosen = std::getenv("CUBELANE_ANTIALIASING");
    if (chosen == nullptr || std::string_view(chosen) == "auto") {
        return engine::gl::AntiAliasing::Automatic;
    }
    const std::string_view mode(chosen);
    if (mode == "msaa") {
        return engine::gl::AntiAliasing::Multisample;
    }
    if (mode == "post") {
        return engine::gl::AntiAliasing::PostProcess;
    }
    if (mode == "off") {
        return engine::gl::AntiAliasing::Off;
    }
    engine::Log::Warning(std::string("Window: CUBELANE_ANTIALIASING=") + chosen +
                         " is not auto, msaa, post or off; using auto");
    return engine::gl::AntiAliasing::Automatic;
}

engine::WindowOptions WindowedGame::WindowOptionsFromEnvironment() {
    engine::WindowOptions options;
    if (const char* size = std::getenv("CUBELANE_WINDOW_SIZE")) {
        std::istringstream in(size);
        int width = 0;
        int height = 0;
        char by = 0;
        // "720x1280" reads as 720, 'x' and 1280. The numbers go into locals first, so a refused
        // size leaves both defaults in `options` untouched, never one without the other.
        if (in >> width >> by >> height && by == 'x' && width >= 90 && height >= 160 &&
            width <= 4096 && height <= 4096) {
            options.width = width;
            options.height = height;
        } else {
            engine::Log::Warning(std::string("Window: CUBELANE_WINDOW_SIZE=") + size +
                                 " is not WIDTHxHEIGHT (90x160 .. 4096x4096); using 540x960");
        }
    }
    return options;
}

std::unique_ptr<WindowedGame> WindowedGame::Open(const LaunchOptions& options) {
    // The window comes before any game state: with no display this returns null with nothing
    // brought up, and the caller can still build a plain HeadlessGame.
    auto run = engine::WindowedRun::Start(WindowOptionsFromEnvironment());
    if (!run) {
        return nullptr;
    }
    return std::unique_ptr<WindowedGame>(new WindowedGame(options, std::move(run)));
}

// The base class has finished its whole bring-up before this body runs, so what is installed here
// takes the place of what it set.
WindowedGame::WindowedGame(const LaunchOptions& options, std::unique_ptr<engine::WindowedRun> run)
    : HeadlessGame(options),
      run_(std::move(run)),
      keys_([this](PointerPhase phase, double x, double y) { Pointer(phase, x, y); }) {
    // After the shared bring-up, which chose the silent backend. No sound device: a warning, and
    // the game plays silent.
    engine::SdlAudioBackend::Install();
    // The finger of the window (or of the script) replaces the headless one.
    Vyx::PlayHooks::Get().readPointer = [this] { return finger_.Current(); };
    engine::Input::AttachToEngine();
    painter_ = uidraw::GuiPainter::Install(run_->renderer());
    run_->renderer().SetInterpolation(MovedByPhysics);
    FrameTheLane(run_->renderer());
    run_->renderer().SetAntiAliasing(AntiAliasingFromEnvironment());
    // Both handlers, like the pointer hook and `keys_`, hold `this`, so the object must stay at
    // one address; Open hands it out by pointer.
    run_->SetPointerHandler([this](const engine::PointerEvent& event) { OnWindowPointer(event); });
    run_->SetWheelHandler([this](float x, float y, float lines) { OnWindowWheel(x, y, lines); });
    // The log is out of sight in a window: a player must see that progress will be lost.
    if (const auto& savingOff = engine::PlayerPrefs::Store().SavingOff()) {
        run_->window().SetTitle(WindowOptionsFromEnvironment().title +
                                " - progress is NOT saved: " + *savingOff);
    }
}

WindowedGame::~WindowedGame() {
    // The hook is global and refers to `finger_`. It has to be cleared here, since the base class
    // is torn down after the members of this class are gone.
    Vyx::PlayHooks::Get().readPointer = nullptr;
}

void WindowedGame::OnWindowPointer(const engine::PointerEvent& event) {
    // Window points -> drawable pixels -> UI root units.
    const engine::Window& window = run_->window();
    const auto [px, py] = ToDrawablePixels(window, event.x, event.y);
    // Engine input counts pixels from the bottom.
    const float up = static_cast<float>(window.drawableHeight()) - py;
    switch (event.phase) {
        case engine::PointerEvent::Phase::Down:
            engine::Input::PushMouseDown(0, px, up);
            break;
        case engine::PointerEvent::Phase::Move:
            engine::Input::PushMouseMove(px, up);
            break;
        case engine::PointerEvent::Phase::Up:
            engine::Input::PushMouseUp(0, px, up);
            break;
    }
    // The same event now goes to the UI, which counts in root units from the top, so it starts
    // from `py` and not from the flipped value.
    const gui::Vec2 root = gui::GRoot::inst().ScreenToRoot({px, py});
    Pointer(ToPhase(event.phase), root.x, root.y);
}

void WindowedGame::OnWindowWheel(float x, float y, float lines) {
    // A wheel line moves a list by about a third of a skin row.
    constexpr float kUnitsPerLine = 80.0f;
    const gui::Vec2 root = gui::GRoot::inst().ScreenToRoot(ToDrawablePixels(run_->window(), x, y));
    // Three lines move the list by 240 units; the sign of `lines` gives the direction.
    gui::GRoot::inst().Wheel(root, lines * kUnitsPerLine);
}

// The UI handles the event at once, while the finger only queues it for play code to read during
// the frame. Both get each event, in the same root units.
void WindowedGame::Pointer(PointerPhase phase, double x, double y) {
    UiReader::Touch(phase, x, y);
    finger_.Queue(phase, x, y);
}

bool WindowedGame::Step() {
    QuitAsked();  // a quit signal ends the run as closing the window does
    // Before the frame, so touches made by keys already count in it.
    keys_.Apply(run_->keys());
    if (run_->keys().backPressed) {
        Vyx::WinFty::OpenSettingWindow();
    }
    const bool going = run_->Step();
    // After the frame, because play code reads the finger through the hook while run_->Step() is
    // running.
    finger_.EndFrame();
    return going;
}

void WindowedGame::RunFrame() {
    // Makes further calls do nothing, so a script may ask for more frames after the window was
    // closed.
    if (HasQuit()) {
        return;
    }
    // Set on each call, as LiveFrame does too, so the two kinds of frame can be mixed in any
    // order.
    run_->SetFixedStep(true);
    if (!Step()) {
        Quit();
    }
}

// Answers false when the run should end but does not quit; that is left to the caller, as in
// RunUntilClosed.
bool WindowedGame::LiveFrame() {
    run_->SetFixedStep(false);
    return Step();
}

void WindowedGame::RunUntilClosed() {
    while (LiveFrame()) {
    }
    Quit();
}

const engine::RenderStats& WindowedGame::LastFrameStats() const {
    return run_->renderer().lastFrame();
}

// Has to be called before the frames it should capture; WriteRecording saves them afterwards.
void WindowedGame::Record() {
    run_->Record(kRecordedFrames, kRecordEvery);
}

bool WindowedGame::WriteRecording(const std::string& path) {
    return run_->WriteRecording(path);
}

// The counts of the last frame are logged whether or not the file could be written; the result
// tells which.
bool WindowedGame::Screenshot(const std::string& path) {
    const bool written = run_->Screenshot(path);
    const engine::RenderStats& stats = LastFrameStats();
    engine::Log::Info("Window: last frame " + std::to_string(stats.drawCalls) + " draw calls, " +
                      std::to_string(stats.instances) + " instances, " +
                      std::to_string(stats.uiQuads) + " UI quads");
    return written;
}

namespace {

/// No display: the script still plays, without a window.
int RunWithoutWindow(const LaunchOptions& options, const std::optional<Script>& script,
                     std::ostream& out, std::ostream& err) {
    // Without a script there is nobody to play and nothing to show, so this is a failure and not
    // an empty run.
    if (!script) {
        err << "cubelane: no display to open the game's window on; run with --headless --script "
               "FILE to play without one\n";
        return ToInt(ExitCode::Failure);
    }
    err << "cubelane: no display; playing the script without a window\n";
    HeadlessGame game(options);
    // One object serves as both view and control. A ScriptError from Run passes through to the
    // caller.
    ScriptDriver(game, game, out).Run(*script);
    // The script has played to its end by now, but a caller who asked for a picture must not be
    // told Done when no file exists.
    if (options.screenshot || options.recording) {
        err << "cubelane: --screenshot / --record: no window, so no frame to write\n";
        return ToInt(ExitCode::Failure);
    }
    return ToInt(ExitCode::Done);
}

}  // namespace

int RunWindowedGame(const LaunchOptions& options, const std::optional<Script>& script,
                    std::ostream& out, std::ostream& err) {
    std::unique_ptr<WindowedGame> game = WindowedGame::Open(options);
    if (!game) {
        return RunWithoutWindow(options, script, out, err);
    }
    // Before the first frame, so the recording covers the run from its start.
    if (options.recording) {
        game->Record();
    }
    // True when no screenshot was asked for, so false always means a failed write and
    // `options.screenshot` can be read in the message below.
    const auto shoot = [&]() {
        return !options.screenshot || game->Screenshot(options.screenshot->string());
    };
    try {
        if (script) {
            ScriptDriver(*game, *game, out).Run(*script);
        } else {
            game->RunUntilClosed();
        }
    } catch (...) {
        shoot();  // the frame where a script stopped is the one worth seeing
        // Passes on the original exception with its exit code, whatever became of the screenshot.
        // A recording is not written on this path.
        throw;
    }
    // The screenshot is settled first; if it fails, the run ends here and no recording is written.
    if (!shoot()) {
        err << "cubelane: --screenshot: could not write " << options.screenshot->string() << '\n';
        return ToInt(ExitCode::Failure);
    }
    if (options.recording && !game->WriteRecording(options.recording->string())) {
        err << "cubelane: --record: could not write " << options.recording->string() << '\n';
        return ToInt(ExitCode::Failure);
    }
    return ToInt(ExitCode::Done);
}

}  // namespace cl::app

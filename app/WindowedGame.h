#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessGame.h"
#include "app/InjectedPointer.h"
#include "app/KeyPointer.h"
#include "app/ScriptCommand.h"
#include "engine/window/WindowedRun.h"

namespace uidraw {
class GuiPainter;
}

namespace cl::app {

/// The game in a window: brought up as the headless run is, drawn by the GL renderer (the scene,
/// then the UI tree), fed by the mouse or touch (the finger), keys and gamepad (slide, launch,
/// Escape opens the settings). A script drives it frame by frame, 1/60 s each; without one it
/// runs until the window closes. Either way it quits the way the app quits (which saves).
class WindowedGame : public HeadlessGame {
public:
    /// Window size in screen points; CUBELANE_WINDOW_SIZE=WxH overrides the default 540 x 960.
    static engine::WindowOptions WindowOptionsFromEnvironment();
    /// Edge smoothing; CUBELANE_ANTIALIASING=auto (default) | msaa | post | off.
    static engine::gl::AntiAliasing AntiAliasingFromEnvironment();

    /// Null (the reason logged) when no window can be opened here.
    static std::unique_ptr<WindowedGame> Open(const LaunchOptions& options);
    ~WindowedGame() override;

    /// Frames until the window closes or the game asks to quit, then quits.
    void RunUntilClosed();
    /// One frame as long as the clock says (a loop that the browser drives calls it); false once
    /// the window closed or the game asked to quit.
    bool LiveFrame();
    /// The last rendered frame as PNG; false (logged) when nothing was drawn or it cannot be
    /// written.
    bool Screenshot(const std::string& path);
    /// From now on keeps the last 1.5 s of frames (every other one, at half size).
    void Record();
    /// Those frames as an animated PNG; false (logged) when there are none or it cannot be
    /// written.
    bool WriteRecording(const std::string& path);
    /// What the last frame cost the renderer.
    const engine::RenderStats& LastFrameStats() const;
    /// Unpaced, scripted frames run back to back instead of at 60 a second (benchmarks).
    void SetPaced(bool paced) { run_->SetPaced(paced); }

    // GameControl: a scripted frame is one window frame of exactly 1/60 s.
    void Pointer(PointerPhase phase, double x, double y) override;
    void RunFrame() override;

private:
    static constexpr int kRecordEvery = 2;
    static constexpr int kRecordedFrames = 90 / kRecordEvery;

    WindowedGame(const LaunchOptions& options, std::unique_ptr<engine::WindowedRun> run);
    void OnWindowPointer(const engine::PointerEvent& event);
    void OnWindowWheel(float x, float y, float lines);
    /// One frame: keys, the frame itself, the pointer's end of frame. False once over.
    bool Step();

    std::unique_ptr<engine::WindowedRun> run_;
    std::shared_ptr<uidraw::GuiPainter> painter_;
    InjectedPointer finger_;
    KeyPointer keys_;
};

/// The windowed kind of run: the script (if any) frame by frame, else until the window closes;
/// the screenshot written at the end either way. No display: says so and runs the script
/// without a window (no screenshot: exit 1), or without a script answers 1. Exit status.
int RunWindowedGame(const LaunchOptions& options, const std::optional<Script>& script,
                    std::ostream& out, std::ostream& err);

}  // namespace cl::app

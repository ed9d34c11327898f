#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/gl/AnimatedPng.h"
#include "engine/gl/GlRenderer.h"
#include "engine/window/Window.h"

namespace engine {

/// The windowed game's loop: a window, the GL renderer installed in the Engine, and each frame
/// pump events, Engine::Frame(dt) (which renders), swap, pace to 60 frames a second. Focus loss
/// and minimising reach Engine::NotifyPause; closing the window ends the run, which quits the way
/// the app quits (Engine::NotifyQuit).
class WindowedRun {
public:
    /// Null with a logged error when no window or renderer can be made (run headless instead).
    static std::unique_ptr<WindowedRun> Start(const WindowOptions& options = {});
    /// Takes the renderer out of the Engine while the context still exists.
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    /// The finger, from mouse or touch (the input layer installs itself here).
    void SetPointerHandler(std::function<void(const PointerEvent&)> handler);
    /// The mouse wheel: window points and lines turned (positive: towards the user).
    void SetWheelHandler(std::function<void(float x, float y, float lines)> handler) {
        events_.wheel = std::move(handler);
    }
    /// With a fixed step every frame advances 1/60 s whatever the clock says (scripted runs).
    void SetFixedStep(bool fixed) { fixedStep_ = fixed; }
    /// Unpaced, frames follow each other as fast as they are drawn (benchmarks).
    void SetPaced(bool paced) { paced_ = paced; }

    /// One frame; false once the run is over (window closed or the game asked to quit).
    bool Step();
    /// Frames until the run is over, or `maxFrames` of them (0 = no limit); then NotifyQuit.
    void Run(int maxFrames = 0);
    /// Writes the last rendered frame as PNG; false with a logged error when it cannot.
    bool Screenshot(const std::string& path);
    /// Keeps the last frames of the run from now on, to write them as an animation at the end.
    void Record(int keepFrames, int everyNthFrame);
    /// Writes the kept frames as an animated PNG; false with a logged error when it cannot.
    bool WriteRecording(const std::string& path);

    GlRenderer& renderer() { return *renderer_; }
    Window& window() { return *window_; }
    const KeyState& keys() const { return window_->keys(); }
    int frames() const { return frames_; }

private:
    WindowedRun(std::unique_ptr<Window> window, GlRenderer& renderer);
    void Pace();

    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameRecorder> recorder_;
    GlRenderer* renderer_;  // owned by the Engine while the run lives
    WindowEvents events_;
    std::function<void(const PointerEvent&)> pointer_;
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point nextFrame_;
    bool closing_ = false;
    bool fixedStep_ = false;
    bool paced_ = true;
    int frames_ = 0;
};

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/window/WindowInput.h"

namespace engine {

struct WindowOptions {
    std::string title = "Cube Lane";
    /// Logical size (screen points); the drawable may be larger on high-DPI screens.
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool hidden = false;
};

/// What the event pump reports.
struct WindowEvents {
    std::function<void(const PointerEvent&)> pointer;
    /// Focus lost or minimised (true); back (false). Reported on change only.
    std::function<void(bool)> pause;
    /// The user closed the window.
    std::function<void()> close;
    /// New drawable size in pixels.
    std::function<void(int, int)> resize;
    /// The mouse wheel turned by `lines` (positive: towards the user) with the mouse at x, y
    /// (window points).
    std::function<void(float x, float y, float lines)> wheel;
};

/// An SDL window with an OpenGL 3.3 core context, made current at creation. One per process.
class Window {
public:
    /// Null with a logged error when there is no display or no suitable GL context; the caller
    /// can then run headless.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending event; keys() holds the key state afterwards.
    void PumpEvents(const WindowEvents& events);
    void Swap();
    void SetTitle(const std::string& title);
    const KeyState& keys() const { return keys_; }
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    /// Whether swaps wait for the display; without it the caller paces frames itself.
    bool vsync() const { return vsync_; }

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl, bool vsync);

    std::unique_ptr<Impl> impl_;
    KeyState keys_;
    bool vsync_;
};

}  // namespace engine

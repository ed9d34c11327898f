#pragma once

struct SDL_Window;

namespace engine {

/// Xlib's default answer to an X error (the window destroyed by another client, the server or
/// the connection gone) is exit() from inside a draw or an event poll, with the whole game still
/// alive: static destruction then crashes it and the last play is never saved. The trap takes
/// those errors instead, logs them once and lets the frame loop end the run the way closing the
/// window does. Only for SDL's X11 driver; elsewhere Install does nothing.
class X11ErrorTrap {
public:
#ifndef __EMSCRIPTEN__
    /// Before SDL opens its display: SDL chains its own handler to the one it finds and puts
    /// that one back when it closes the display, so the trap holds to the very end.
    static void Install();
    /// The lost-connection exit of `window`'s display (once; nothing off X11).
    static void Watch(SDL_Window* window);
    /// An X error or a lost connection has been seen: the window cannot be trusted any more.
    static bool Tripped();
#else
    static void Install() {}
    static void Watch(SDL_Window*) {}
    static bool Tripped() { return false; }
#endif
};

}  // namespace engine

/*
 * Turns Xlib failures into one flag that can be polled through Tripped. Install sets the two
 * process-wide handlers, which both report through Trip; Watch adds the exit hook that belongs to
 * a single display and so needs a window to find it.
 */
#include "engine/window/X11ErrorTrap.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

std::atomic<bool> tripped{false};
bool watching = false;

void Trip(const std::string& why) {
    // exchange returns the old value, so only the first of a burst of errors is logged; the flag
    // is never cleared.
    if (!tripped.exchange(true)) {
        Log::Error("Window: " + why + "; ending the run");
    }
}

int OnXError(Display* display, XErrorEvent* error) {
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    Trip(std::string("X error '") + text + "' (request " +
         std::to_string(static_cast<int>(error->request_code)) + ")");
    return 0;  // carry on: the frame loop ends the run
}

int OnXIoError(Display* /*display*/) {
    Trip("the connection to the X server is gone");
    return 0;
}

// Returning from here leaves the display dead instead of calling exit().
void OnXIoExit(Display* /*display*/, void* /*data*/) {}

}  // namespace

void X11ErrorTrap::Install() {
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIoError);
}

void X11ErrorTrap::Watch(SDL_Window* window) {
    if (watching) {
        return;
    }
    SDL_SysWMinfo info;
    // SDL reads this version to learn the caller's struct layout, so it must be filled in before
    // the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    watching = true;
    XSetIOErrorExitHandler(info.info.x11.display, OnXIoExit, nullptr);
}

bool X11ErrorTrap::Tripped() {
    return tripped.load();
}

}  // namespace engine

/*
 * Opens an SDL window with a GL context and turns SDL's event queue into callbacks and a key
 * snapshot. Create brings up video, window, context and controllers in that order, and returns
 * null if one of the first three fails. PumpEvents offers each event to the pointer handler first,
 * then to the window, key or pad handler. Those keep their state in Impl, and the pump merges
 * keyboard and pad into keys_ once the queue is empty. X11ErrorTrap is asked before pumping and at
 * destruction, because a dead display must not be used again.
 */
#include "engine/window/Window.h"

// The platform's GL before SDL, and never SDL_opengl.h: they declare the same GL symbols.
#include "platform/GlApi.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/window/X11ErrorTrap.h"

namespace engine {
namespace {

// Pointer positions are also reported in this fixed 1080 by 1920 space, whatever the window's real
// size.
constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;
// Share of full deflection below which a stick reads as centred.
constexpr float kStickDeadZone = 0.25f;

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
// SDL_GLContext is a plain void pointer, which is why the context is held in a unique_ptr<void>
// with this deleter.
struct ContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};
struct ControllerDeleter {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

/// The game reads no typed text, so the X input method SDL opens at start needs no compose
/// table: parsing the locale's one costs the windowed start ~8 ms. Xlib reads the variable only
/// then, and no other thread runs yet, so the process's own value is back right after.
bool InitVideoWithoutComposeTable() {
    constexpr const char* kComposeFile = "XCOMPOSEFILE";
    const char* const own = std::getenv(kComposeFile);
    // Copied because the setenv below may invalidate the pointer getenv returned.
    const std::optional<std::string> kept =
        own != nullptr ? std::optional<std::string>(own) : std::nullopt;
    setenv(kComposeFile, "/dev/null", 1);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // Runs whether or not SDL started. A variable that was unset is removed again rather than left
    // empty, since the two are different states.
    if (kept) {
        setenv(kComposeFile, kept->c_str(), 1);
    } else {
        unsetenv(kComposeFile);
    }
    return ok;
}

/// SDL's video subsystem for as long as a window lives.
struct VideoSubsystem {
    // Also decides whether the destructor shuts SDL's video down; Window's destructor clears it to
    // prevent that.
    bool ok = InitVideoWithoutComposeTable();
    ~VideoSubsystem() {
        if (ok) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
    }
    VideoSubsystem() = default;
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

// SDL's game controller subsystem, held like the video one. Create does not check ok: without it
// the window still works, just with no pad input.
struct ControllerSubsystem {
    bool ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    ~ControllerSubsystem() {
        if (ok) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }
    ControllerSubsystem() = default;
    ControllerSubsystem(const ControllerSubsystem&) = delete;
    ControllerSubsystem& operator=(const ControllerSubsystem&) = delete;
};

// Maps the raw axis to -1..1. The clamp is for -32768, which would land just below -1. A value of
// 8000 (0.244) falls in the dead zone and gives 0; 16384 gives about 0.5. Values outside the zone
// are not rescaled, so output jumps from 0 to 0.25 at its edge.
float Stick(Sint16 value) {
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

// Members are destroyed in reverse order, so video must stay first: everything below it needs
// SDL's video to be running still when it is released. For the same reason pads come after
// controllers.
struct Window::Impl {
    VideoSubsystem video;
    // A pointer, so that the subsystem can start after the window and context exist rather than
    // with Impl.
    std::unique_ptr<ControllerSubsystem> controllers;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<void, ContextDeleter> context;
    std::vector<std::unique_ptr<SDL_GameController, ControllerDeleter>> pads;
    // True while the left mouse button is held; motion is reported only then.
    bool pointerDown = false;
    // Meaningful only while fingerDown is true, as 0 may be a real finger's id.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool paused = false;
    // Keys and pad buttons are kept apart so releasing one does not cancel the other.
    KeyState keyboard;
    KeyState pad;

    PointerEvent Pointer(PointerEvent::Phase phase, float x, float y) const;
    void SetPaused(bool value, const WindowEvents& events);
    void HandleWindowEvent(const SDL_WindowEvent& event, const WindowEvents& events);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandlePad(const SDL_Event& event);
    bool HandlePointer(const SDL_Event& event, const WindowEvents& events);
};

// Pairs the window position with its place in the design space, scaling each axis on its own. In a
// 540 by 960 window, (270, 480) becomes (540, 960). The max guards the division should the window
// report a size of 0.
PointerEvent Window::Impl::Pointer(PointerEvent::Phase phase, float x, float y) const {
    int w = 1;
    int h = 1;
    SDL_GetWindowSize(window.get(), &w, &h);
    return {phase, x, y, x * kDesignWidth / static_cast<float>(std::max(w, 1)),
            y * kDesignHeight / static_cast<float>(std::max(h, 1))};
}

// Minimising a window often brings a focus loss as well. Comparing with the stored state folds
// such pairs into one callback.
void Window::Impl::SetPaused(bool value, const WindowEvents& events) {
    if (paused == value) {
        return;
    }
    paused = value;
    if (events.pause) {
        events.pause(value);
    }
}

void Window::Impl::HandleWindowEvent(const SDL_WindowEvent& event, const WindowEvents& events) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true, events);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            SetPaused(false, events);
            break;
        // SDL sends this for changes made by the user and by the program alike. The drawable size
        // is queried because the event itself carries screen points, not pixels.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (events.resize) {
                int w = 0;
                int h = 0;
                SDL_GL_GetDrawableSize(window.get(), &w, &h);
                events.resize(w, h);
            }
            break;
        // SDL normally follows the closing of the last window with SDL_QUIT, which PumpEvents also
        // reports as close, so the callback has to cope with being called twice.
        case SDL_WINDOWEVENT_CLOSE:
            if (events.close) {
                events.close();
            }
            break;
        default:
            break;
    }
}

void Window::Impl::HandleKey(const SDL_KeyboardEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    switch (event.keysym.sym) {
        case SDLK_LEFT:
        case SDLK_a:
            keyboard.left = down;
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            keyboard.right = down;
            break;
        case SDLK_UP:
        case SDLK_w:
            keyboard.up = down;
            break;
        case SDLK_DOWN:
        case SDLK_s:
            keyboard.down = down;
            break;
        case SDLK_SPACE:
        case SDLK_RETURN:
            // Latches the press with |=, so a tap that goes down and up within one pump still
            // shows in firePressed although fire is false again by the end. Key repeats and a
            // second fire key pressed while one is held do not count as new presses.
            keyboard.firePressed |= down && !keyboard.fire && event.repeat == 0;
            keyboard.fire = down;
            break;
        case SDLK_ESCAPE:
        // The Back button on Android arrives as this key.
        case SDLK_AC_BACK:
            keyboard.backPressed |= down && !keyboard.back && event.repeat == 0;
            keyboard.back = down;
            break;
        default:
            break;
    }
}

// All open pads write into the one pad state, so the latest event wins whichever pad sent it.
// PumpEvents passes on just four event types: device added, axis motion, and button down and up.
void Window::Impl::HandlePad(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // SDL also sends this event for pads already connected when the subsystem starts, so
        // Create needs no scan of its own. A pad has to be opened before its axes and buttons are
        // reported.
        if (SDL_GameController* opened = SDL_GameControllerOpen(event.cdevice.which)) {
            pads.emplace_back(opened);
        }
        return;
    }
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            pad.stickX = Stick(event.caxis.value);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            pad.stickY = Stick(event.caxis.value);
        }
        return;
    }
    // The device and axis events have returned above, so this is a button event, and anything but
    // a press is a release.
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            pad.left = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            pad.right = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            pad.up = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            pad.down = down;
            break;
        case SDL_CONTROLLER_BUTTON_A:
            // Compares with the pad's own fire flag, so a press here counts even while the
            // keyboard's fire key is held.
            pad.firePressed |= down && !pad.fire;
            pad.fire = down;
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            pad.backPressed |= down && !pad.back;
            pad.back = down;
            break;
        default:
            break;
    }
}

// Returns true for every mouse or finger event, including those it ignores, so that PumpEvents
// does not look at them again. False means the event is of another kind.
bool Window::Impl::HandlePointer(const SDL_Event& event, const WindowEvents& events) {
    using Phase = PointerEvent::Phase;
    const auto send = [&events](const PointerEvent& pointer) {
        if (events.pointer) {
            events.pointer(pointer);
        }
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events below carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return true;
            }
            pointerDown = event.type == SDL_MOUSEBUTTONDOWN;
            send(Pointer(pointerDown ? Phase::Down : Phase::Up, static_cast<float>(event.button.x),
                         static_cast<float>(event.button.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            // Fetches the mouse position in window points, which the wheel callback expects next
            // to the amount.
            SDL_GetMouseState(&x, &y);
            // SDL counts scrolling away from the user as positive, while the callback wants
            // towards the user, hence the -1. A flipped direction means SDL's value is already
            // reversed, so it is kept: preciseY of 1 gives -1 normally and 1 when flipped.
            const float lines = event.wheel.preciseY *
                                (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1.0f : -1.0f);
            if (events.wheel && lines != 0.0f) {
                events.wheel(static_cast<float>(x), static_cast<float>(y), lines);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            // Without a held button there are no Move events, so receivers see no hovering.
            if (event.motion.which != SDL_TOUCH_MOUSEID && pointerDown) {
                send(Pointer(Phase::Move, static_cast<float>(event.motion.x),
                             static_cast<float>(event.motion.y)));
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Single touch: the first finger down is the pointer until it lifts.
            if (event.type == SDL_FINGERDOWN && !fingerDown) {
                fingerDown = true;
                finger = event.tfinger.fingerId;
            } else if (!fingerDown || event.tfinger.fingerId != finger) {
                return true;
            }
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // points before Pointer maps them on: 0.5 in a window 540 wide becomes 270, then 540
            // in design units.
            int w = 1;
            int h = 1;
            SDL_GetWindowSize(window.get(), &w, &h);
            const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Down
                                : event.type == SDL_FINGERUP ? Phase::Up
                                                             : Phase::Move;
            // Frees the slot, so the next finger to go down becomes the pointer. One that is
            // already resting on the screen does not take over.
            if (phase == Phase::Up) {
                fingerDown = false;
            }
            send(Pointer(phase, event.tfinger.x * static_cast<float>(w),
                         event.tfinger.y * static_cast<float>(h)));
            return true;
        }
        default:
            return false;
    }
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    X11ErrorTrap::Install();
    auto impl = std::make_unique<Impl>();
    if (!impl->video.ok) {
        Log::Error(std::string("Window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, platform::kGlMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, platform::kGlMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        platform::kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    impl->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                        flags));
    if (!impl->window) {
        Log::Error(std::string("Window: cannot open a window (") + SDL_GetError() + ")");
        // Returning drops impl, whose members release whatever was opened so far.
        return nullptr;
    }
    // SDL also makes the new context current, which the swap interval and the glGetString calls
    // below rely on.
    impl->context.reset(SDL_GL_CreateContext(impl->window.get()));
    if (!impl->context) {
        Log::Error(std::string("Window: no ") + platform::kGlName + " context (" + SDL_GetError() +
                   ")");
        return nullptr;
    }
    // The driver may refuse to wait for the display. The window then records vsync as off, and the
    // caller learns from vsync() that it has to pace frames itself.
    const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    X11ErrorTrap::Watch(impl->window.get());
    impl->controllers = std::make_unique<ControllerSubsystem>();
    Log::Info(std::string("Window: OpenGL ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" +
              SDL_GetCurrentVideoDriver() + ")");
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Window>(new Window(std::move(impl), vsync));
}

Window::Window(std::unique_ptr<Impl> impl, bool vsync) : impl_(std::move(impl)), vsync_(vsync) {}

Window::~Window() {
    if (X11ErrorTrap::Tripped()) {
        // A dead display: SDL would wait for the window's unmap for ever (it reads the window's
        // state through a call that fails on a dead display and leaves the answer unset).
        // The process is ending; the window and context go with it.
        static_cast<void>(impl_->window.release());
        static_cast<void>(impl_->context.release());
        // With ok cleared, the video member's destructor skips SDL_QuitSubSystem too.
        impl_->video.ok = false;
    }
    // Controllers and the context go before the window they belong to.
    impl_->pads.clear();
    // After a tripped trap both pointers were released above and are null, so these resets do
    // nothing.
    impl_->context.reset();
    impl_->window.reset();
}

void Window::PumpEvents(const WindowEvents& events) {
    Impl& w = *impl_;
    // The pressed flags last for one pump: set by events during it, readable through keys() until
    // the next one, and cleared here. The held flags are left alone, as SDL reports only changes.
    w.keyboard.firePressed = w.keyboard.backPressed = false;
    w.pad.firePressed = w.pad.backPressed = false;
    if (X11ErrorTrap::Tripped()) {
        // Destroyed from outside, or the server gone: as if closed, and nothing more to read.
        if (events.close) {
            events.close();
        }
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Goes first because it claims its events by type; only what it declines reaches the
        // switch.
        if (w.HandlePointer(event, events)) {
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                if (events.close) {
                    events.close();
                }
                break;
            case SDL_WINDOWEVENT:
                w.HandleWindowEvent(event.window, events);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                w.HandleKey(event.key);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERAXISMOTION:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                w.HandlePad(event);
                break;
            default:
                break;
        }
    }
    const KeyState& k = w.keyboard;
    const KeyState& p = w.pad;
    // The values are positional and must follow the field order of KeyState. A control is held if
    // either device holds it, so letting go of Space while the pad's A is down keeps fire true.
    // The assignment comes after the loop, so callbacks run from it still see the previous pump's
    // keys.
    keys_ = {k.left || p.left,
             k.right || p.right,
             k.up || p.up,
             k.down || p.down,
             k.fire || p.fire,
             k.back || p.back,
             p.stickX,
             p.stickY,
             k.firePressed || p.firePressed,
             k.backPressed || p.backPressed};
}

// Shows the finished back buffer. With vsync on, this is where the frame waits for the display.
void Window::Swap() {
    SDL_GL_SwapWindow(impl_->window.get());
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window.get(), title.c_str());
}

// In screen points, the unit of the window position in pointer events.
int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(impl_->window.get(), &w, nullptr);
    return w;
}
int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(impl_->window.get(), nullptr, &h);
    return h;
}
// In pixels, the unit the resize callback uses. On a display scaled by 2, a window 540 points wide
// can have a drawable 1080 wide, so the two widths are not interchangeable.
int Window::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(impl_->window.get(), &w, nullptr);
    return w;
}
int Window::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(impl_->window.get(), nullptr, &h);
    return h;
}

}  // namespace engine

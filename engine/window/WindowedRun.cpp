/*
 * Drives the game one frame at a time. Start builds the window and the renderer, gives the
 * renderer to the Engine and keeps only a raw pointer to it. The constructor wires the window's
 * events to this object, and Step pumps them before it advances the Engine. A close request merely
 * raises a flag, which Step reads right after pumping, so no further frame is drawn.
 */
#include "engine/window/WindowedRun.h"

#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Screen.h"
#include "engine/window/X11ErrorTrap.h"

namespace engine {
namespace {

constexpr std::chrono::nanoseconds kFrame{16'666'667};

}  // namespace

std::unique_ptr<WindowedRun> WindowedRun::Start(const WindowOptions& options) {
    auto window = Window::Create(options);
    if (!window) {
        return nullptr;
    }
    auto renderer = GlRenderer::Create();
    if (!renderer) {
        return nullptr;
    }
    renderer->SetViewport(window->drawableWidth(), window->drawableHeight());
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    // Taken before the move, which leaves the unique_ptr null; the renderer itself stays at the
    // same address under its new owner.
    GlRenderer& installed = *renderer;
    Engine::Instance().SetRenderer(std::move(renderer));
    return std::unique_ptr<WindowedRun>(new WindowedRun(std::move(window), installed));
}

WindowedRun::WindowedRun(std::unique_ptr<Window> window, GlRenderer& renderer)
    : window_(std::move(window)),
      renderer_(&renderer),
      last_(std::chrono::steady_clock::now()),
      nextFrame_(last_) {
    // The handler is looked up at each event, so SetPointerHandler may install or replace it at
    // any time; until then pointer events are dropped.
    events_.pointer = [this](const PointerEvent& event) {
        if (pointer_) {
            pointer_(event);
        }
    };
    events_.pause = [](bool paused) { Engine::Instance().NotifyPause(paused); };
    events_.close = [this] { closing_ = true; };
    events_.resize = [this](int width, int height) {
        renderer_->SetViewport(width, height);
        Screen::SetSize(width, height);
    };
}

WindowedRun::~WindowedRun() {
    // A renderer that someone else installed meanwhile is left alone. The body runs before the
    // members are destroyed, so window_ still exists here.
    if (Engine::Instance().Renderer() == renderer_) {
        Engine::Instance().SetRenderer(nullptr);
    }
}

void WindowedRun::SetPointerHandler(std::function<void(const PointerEvent&)> handler) {
    pointer_ = std::move(handler);
}

bool WindowedRun::Step() {
    window_->PumpEvents(events_);
    if (closing_ || Engine::Instance().QuitRequested()) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    // The first step measures from construction, later ones from the previous step.
    const float dt = fixedStep_ ? 1.0f / 60.0f : std::chrono::duration<float>(now - last_).count();
    last_ = now;
    Engine::Instance().Frame(dt);
    if (recorder_ && recorder_->Wants()) {
        recorder_->Keep(renderer_->ReadPixels());  // before the swap leaves the buffer undefined
    }
    window_->Swap();
    if (++frames_ == 1) {
        Log::Info("Window: first frame presented");  // start-up measurements look for it
    }
    Pace();
    return true;
}

// Deadlines advance by whole frames, so a late wake-up does not add up. With the last deadline at
// 100 ms the next is 116.67: at 110 this sleeps 6.67 ms, while at 130 the deadline restarts from
// 130.
void WindowedRun::Pace() {
    if (!paced_ || window_->vsync()) {
        return;
    }
    // No vsync: sleep out the rest of the 60 Hz frame.
    nextFrame_ += kFrame;
    const auto now = std::chrono::steady_clock::now();
    if (nextFrame_ > now) {
        std::this_thread::sleep_until(nextFrame_);
    } else {
        nextFrame_ = now;  // fell behind: do not try to catch up in a burst
    }
}

void WindowedRun::Run(int maxFrames) {
    // The limit counts frames since construction, so Run(100) after 40 steps draws 60 more. It is
    // tested before Step, which keeps an extra frame from being drawn.
    while ((maxFrames <= 0 || frames_ < maxFrames) && Step()) {
    }
    Engine::Instance().NotifyQuit();
}

bool WindowedRun::Screenshot(const std::string& path) {
    if (frames_ == 0) {
        Log::Error("Screenshot: no frame has been rendered yet");
        return false;
    }
    if (X11ErrorTrap::Tripped()) {
        Log::Error("Screenshot: the window is gone");
        return false;
    }
    // The back buffer is undefined after a swap: draw the same state again and read it.
    renderer_->Render();
    return WritePng(path, renderer_->ReadPixels());
}

void WindowedRun::Record(int keepFrames, int everyNthFrame) {
    recorder_ = std::make_unique<FrameRecorder>(keepFrames, everyNthFrame);
}

bool WindowedRun::WriteRecording(const std::string& path) {
    if (!recorder_) {
        Log::Error("Recording: nothing was recorded for " + path);
        return false;
    }
    return recorder_->Write(path);
}

}  // namespace engine

// The game in a browser page. The page hands its query parameters over as the command line's
// flags; the browser's animation frames drive the game (the call never blocks); the page's
// scripts (window.cubelane.run) play one command per animation frame, so the page keeps drawing.
// With --headless the page runs the game without a canvas, its time advancing only as scripts
// say, each script played straight through within one animation frame as the headless game
// plays it: the game's own frames in the browser's wasm engine, with nothing drawn (benchmarks).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScriptDriver.h"
#include "app/ScriptError.h"
#include "app/ScriptReader.h"
#include "app/WindowedGame.h"
#include "engine/Log.h"

namespace cl::app {
namespace {

// clang-format off
EM_JS(void, NotifyFirstFrame, (), { if (Module.cubelaneFirstFrame) Module.cubelaneFirstFrame(); });
EM_JS(void, NotifyRunDone, (int id, int ok, const char* text, double busyMs), {
    if (Module.cubelaneRunDone) Module.cubelaneRunDone(id, ok !== 0, UTF8ToString(text), busyMs);
});
EM_JS(void, NotifyGameOver, (), { if (Module.cubelaneStopped) Module.cubelaneStopped(); });
EM_JS(void, NotifyStartFailed, (const char* text), {
    if (Module.cubelaneStartFailed) Module.cubelaneStartFailed(UTF8ToString(text));
});
// clang-format on

/// A script the page asked for, played a command at a time.
struct PageRun {
    int id = 0;
    Script script;
    std::size_t next = 0;
    std::ostringstream out;
    /// Time spent inside its commands, without the waits for animation frames between them.
    double busyMs = 0.0;
};

class WebSession {
public:
    explicit WebSession(std::unique_ptr<WindowedGame> game)
        : liveFrame_([&window = *game] { return window.LiveFrame(); }), game_(std::move(game)),
          commandsPerFrame_(CommandsPerFrame::One) {}
    /// Headless: between scripts no time passes.
    explicit WebSession(std::unique_ptr<HeadlessGame> game)
        : liveFrame_([&headless = *game] { return !headless.HasQuit(); }),
          game_(std::move(game)),
          commandsPerFrame_(CommandsPerFrame::All) {}

    void Frame() {
        if (stopped_) {
            return;
        }
        const bool going = runs_.empty() ? liveFrame_() : PlayCommands();
        if (!going) {
            Stop();
            return;
        }
        if (!firstFramePresented_) {
            firstFramePresented_ = true;
            NotifyFirstFrame();
        }
    }

    void Queue(int id, const std::string& text) {
        try {
            PageRun run;
            run.id = id;
            run.script = ScriptReader::Parse(text, "script");
            runs_.push_back(std::move(run));
        } catch (const std::exception& error) {
            NotifyRunDone(id, 0, error.what(), 0.0);
        }
    }

    /// A hidden page is the app going to the background (the game saves); shown, it comes back.
    void SetHidden(bool hidden) {
        if (!stopped_ && hidden != hidden_) {
            hidden_ = hidden;
            game_->Pause(hidden);
        }
    }

private:
    /// A drawn page plays one command an animation frame, so that it keeps drawing; a headless
    /// one has nothing to draw and plays straight through, its frames back to back as the
    /// headless game's, not each command woken cold by the next animation frame.
    enum class CommandsPerFrame { One, All };

    /// Answers false when a script quit the game.
    bool PlayCommands() {
        bool going = PlayNextCommand();
        while (going && commandsPerFrame_ == CommandsPerFrame::All && !runs_.empty()) {
            going = PlayNextCommand();
        }
        return going;
    }

    /// Answers false when the script quit the game.
    bool PlayNextCommand() {
        PageRun& run = runs_.front();
        bool going = true;
        const double start = emscripten_get_now();
        try {
            if (run.next < run.script.commands.size()) {
                ScriptDriver driver(*game_, *game_, run.out);
                going = driver.Execute(run.script, run.script.commands[run.next++]);
            }
            run.busyMs += emscripten_get_now() - start;
        } catch (const std::exception& error) {
            Finish(false, error.what());
            return true;
        }
        if (!going || run.next == run.script.commands.size()) {
            Finish(true, run.out.str());
        }
        return going;
    }

    void Finish(bool ok, const std::string& text) {
        const int id = runs_.front().id;
        const double busyMs = runs_.front().busyMs;
        runs_.pop_front();
        NotifyRunDone(id, ok ? 1 : 0, text.c_str(), busyMs);
    }

    void Stop() {
        stopped_ = true;
        game_->Quit();
        while (!runs_.empty()) {
            Finish(true, runs_.front().out.str());
        }
        emscripten_cancel_main_loop();
        NotifyGameOver();
    }

    std::function<bool()> liveFrame_;
    std::unique_ptr<HeadlessGame> game_;
    std::deque<PageRun> runs_;
    CommandsPerFrame commandsPerFrame_;
    bool firstFramePresented_ = false;
    bool hidden_ = false;
    bool stopped_ = false;
};

std::unique_ptr<WebSession> session;  // lives until the page goes

void Frame() {
    session->Frame();
}

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* /*data*/) {
    session->SetHidden(event->hidden != 0);
    return EM_FALSE;
}

const char* OnUnload(int /*type*/, const void* /*reserved*/, void* /*data*/) {
    session->SetHidden(true);  // a closing tab saves as a hidden one does
    return nullptr;
}

}  // namespace
}  // namespace cl::app

extern "C" EMSCRIPTEN_KEEPALIVE void cubelane_run(int id, const char* text) {
    if (!cl::app::session) {
        cl::app::NotifyRunDone(id, 0, "the game has not started", 0.0);
        return;
    }
    cl::app::session->Queue(id, text);
}

int main(int argc, char** argv) {
    using namespace cl::app;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = CommandLine::Parse(args, [](const char*) { return std::nullopt; });
    if (!parsed.options) {
        engine::Log::Error("page: " + parsed.message);
        NotifyStartFailed(parsed.message.c_str());
        return parsed.exitCode;
    }
    engine::Log::SetLevel(parsed.options->logLevel);
    if (parsed.options->headless) {
        session = std::make_unique<WebSession>(std::make_unique<HeadlessGame>(*parsed.options));
    } else {
        std::unique_ptr<WindowedGame> game = WindowedGame::Open(*parsed.options);
        if (!game) {
            engine::Log::Error("page: no WebGL 2 canvas to draw the game on");
            NotifyStartFailed("no WebGL 2 canvas to draw the game on");
            return 1;
        }
        session = std::make_unique<WebSession>(std::move(game));
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnUnload);
    // Frames at the browser's own rate; main never returns, so the session stays alive.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}

// A frame of the windowed game over a full lane (36 cubes restored from the record, the
// game-over window over them), drawn in a real GL window: Xvfb or SDL's offscreen driver on
// Mesa. Time per frame, and the frame's draw calls, instances and UI quads as counters.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/WindowedGame.h"
#include "engine/Log.h"
#include "tests/screens/FullLaneRecord.h"

namespace {

namespace fs = std::filesystem;

bool GameOverOnScreen(const cl::app::WindowedGame& game) {
    const std::vector<std::string> windows = game.WindowsOnScreen();
    return std::find(windows.begin(), windows.end(), "GameOverWindow") != windows.end();
}

/// The game, once per process (it is brought up on process-wide state); null without a display.
cl::app::WindowedGame* Game() {
    static const fs::path data =
        fs::temp_directory_path() / ("cubelane-render-bench-" + std::to_string(::getpid()));
    static std::unique_ptr<cl::app::WindowedGame> game = [] {
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << cl::screens::FullLanePrefs();
        engine::Log::SetLevel(engine::LogLevel::Error);
        cl::app::LaunchOptions options;
        options.dataDir = data;
        options.seed = 1;
        options.logLevel = engine::LogLevel::Error;
        auto opened = cl::app::WindowedGame::Open(options);
        if (opened) {
            opened->SetPaced(false);
            // Past the loading window: the lane restored and the game-over window open.
            for (int frame = 0; frame < 900 && !GameOverOnScreen(*opened); ++frame) {
                opened->RunFrame();
            }
        }
        return opened;
    }();
    return game.get();
}

void Render_FullLaneFrame(benchmark::State& state) {
    cl::app::WindowedGame* game = Game();
    if (game == nullptr) {
        state.SkipWithError("no display: the game's window cannot open here");
        return;
    }
    for (auto _ : state) {
        game->RunFrame();
    }
    const engine::RenderStats& stats = game->LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["ui_quads"] = stats.uiQuads;
}
BENCHMARK(Render_FullLaneFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();

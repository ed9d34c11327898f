// The bot plays a few hundred launches; nothing the game keeps may grow with play.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "engine/TweenSystem.h"
#include "framework/GameObjectPool.h"
#include "framework/TimerManager.h"
#include "gui/GTween.h"

namespace cl::app {
namespace {

// One snapshot of everything that could pile up. Take() fills it by position, so a field added or
// moved here has to be added or moved there too.
struct Counts {
    std::size_t objects = 0;
    int tweens = 0;
    int guiTweens = 0;
    std::size_t timers = 0;
    std::size_t pooled = 0;
    long rssKb = 0;
};

// Resident memory in kilobytes. The second number in statm counts resident pages; the first is
// read only to get past it. With 4096-byte pages, 5000 pages give 5000 * 4 = 20000. If the file
// can't be read the result is 0.
long RssKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

Counts Take() {
    return Counts{engine::Engine::Instance().ObjectCount(),
                  engine::TweenSystem::Current().ActiveCount(),
                  gui::GTween::ActiveCount(),
                  Vyx::TimerManager::Instance().TimerCount(),
                  Vyx::GameObjectPool::Instance().TotalCount(),
                  RssKb()};
}

// The figures the bot reads straight from the record, against the record's own text.
bool FiguresMatchTheRecord(const GameView& game) {
    const auto figures = game.Figures();
    const auto record = nlohmann::json::parse(game.RecordJson());
    // Missing figures count as a mismatch, since the test for them comes first and ends the
    // expression. The record has no total of launches, so three counters are added up: 10 cubes, 2
    // bombs and 1 magnet must give 13 launched.
    return figures && figures->score == record["score"] && figures->best == record["bestScore"] &&
           figures->merges == record["mergeCubeTotalCount"] &&
           figures->largest == record["cubeNumber"] && figures->bombs == record["bombCount"] &&
           figures->magnets == record["magentCount"] &&
           figures->launched == record["shotCubeToTalCount"].get<std::int64_t>() +
                                    record["shotBombTotalCount"].get<std::int64_t>() +
                                    record["shotMagentTotalCount"].get<std::int64_t>();
}

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The first 50 launches let pools and caches fill. From there on the highest counts are held
// against that checkpoint, so growth is judged over the remaining 100 launches.
TEST(Soak, CountsStayFlatAndEveryBodyFinite) {
    constexpr int kLaunches = 150;
    constexpr int kCheckpoint = 50;
    // The process id keeps runs at the same time out of each other's data; removing the directory
    // clears what an earlier process with the same id may have left.
    const auto dir =
        std::filesystem::temp_directory_path() / ("cubelane-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::Log::SetLevel(engine::LogLevel::Error);
    LaunchOptions options;
    options.headless = true;
    options.dataDir = dir;
    // A fixed seed, so that runs start from the same random state.
    options.seed = 11;
    options.logLevel = engine::LogLevel::Error;
    Counts first;
    Counts peak;
    int bad = 0;
    int mismatched = 0;
    {
        // The inner block destroys the game before its data directory is removed.
        HeadlessGame game(options);
        const AutoplaySummary summary = Autoplay(game, game).Play(kLaunches, [&](int launch) {
            for (const CubeState& cube : game.Cubes()) {
                // The conditional covers both tests together: a cube adds one when its position or
                // its velocity has a component that is infinite or not a number.
                bad += Finite(cube.pos) && Finite(cube.vel) ? 0 : 1;
            }
            mismatched += FiguresMatchTheRecord(game) ? 0 : 1;
            const Counts now = Take();
            if (launch == kCheckpoint) {
                first = now;
                peak = now;
            } else if (launch > kCheckpoint) {
                // Each field keeps its own maximum, so the peak may join values from different
                // launches.
                peak = Counts{
                    std::max(peak.objects, now.objects),     std::max(peak.tweens, now.tweens),
                    std::max(peak.guiTweens, now.guiTweens), std::max(peak.timers, now.timers),
                    std::max(peak.pooled, now.pooled),       std::max(peak.rssKb, now.rssKb)};
            }
        });
        // Also guards the limits below: had play ended before the checkpoint, both snapshots would
        // still be zero and each limit would hold without having measured anything.
        EXPECT_EQ(summary.launches, kLaunches);
        EXPECT_GT(summary.merges, 0);
        game.Quit();
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(mismatched, 0);
    // A full lane holds a few dozen cubes; twice the first checkpoint's count plus room for a
    // full lane is far below what a per-launch leak adds over 100 launches.
    EXPECT_LE(peak.objects, first.objects * 2 + 100) << first.objects;
    // A fixed allowance: a single tween left behind per launch would add about 100 and exceed it.
    EXPECT_LE(peak.tweens, first.tweens + 50);
    EXPECT_LE(peak.guiTweens, first.guiTweens + 50);
    EXPECT_LE(peak.timers, first.timers + 20);
    EXPECT_LE(peak.pooled, first.pooled + 50);
    // In kilobytes, so 32 MB over 100 launches, or roughly 330 KB for each.
    EXPECT_LE(peak.rssKb, first.rssKb + 32 * 1024);
}

}  // namespace
}  // namespace cl::app

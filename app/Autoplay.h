#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/GameControl.h"
#include "app/GameView.h"
#include "app/LaunchOptions.h"

namespace cl::app {

/// What one autoplay run did, as its summary line reports it.
struct AutoplaySummary {
    int launches = 0;
    std::int64_t merges = 0;
    std::int64_t score = 0;
    std::int64_t best = 0;
    int largest = 0;
    int games = 1;
    std::int64_t frames = 0;
    double wallSeconds = 0.0;
};

/// A built-in player: launches through the same finger gesture as the script's `launch`, aims at
/// a reachable lying cube of the held number (else the column with the most room), uses and takes
/// power-ups, continues a lost game once through the rewarded ad and otherwise declines.
class Autoplay {
public:
    /// Frames a launch may wait for the field to accept it before the bot gives up.
    static constexpr int kReadyFrames = 60 * 30;
    /// Gestures in a row that may launch nothing (a window took the release) before it gives up.
    static constexpr int kMaxRefused = 20;
    /// Rewarded ads are refused within the first second after start.
    static constexpr std::int64_t kAdDebounceFrames = 66;
    /// A field counts as crowded once a lying cube is this close to the launch line.
    static constexpr float kCrowdedZ = -0.5f;

    Autoplay(GameView& view, GameControl& control) : view_(view), control_(control) {}

    /// Launches `count` items, counted by the field's launch totals: a gesture whose release a
    /// window took is played again. `afterLaunch(n)` runs after the n-th. Throws
    /// std::runtime_error when the field never becomes ready or keeps refusing.
    AutoplaySummary Play(int count, const std::function<void(int)>& afterLaunch = {});

    /// The one JSON line of the contract.
    static std::string SummaryLine(const AutoplaySummary& summary);
    /// Lane position to launch the held item at, given the field.
    static double AimFor(const HeldItem& held, const std::vector<CubeState>& cubes);

private:
    using Record = RecordFigures;

    Record ReadRecord() const;
    /// Window names on screen, for error messages.
    std::string OpenWindows() const;
    bool WaitUntilReady();
    /// Deals with the window on top of `open`; answers true when it did something (it ran
    /// frames), false when it left the screen as it was.
    bool HandleWindows(const std::vector<std::string>& open);
    void AnswerGameOver();
    /// A window the bot dismisses is on top of `open`.
    static bool PopUpOnTop(const std::vector<std::string>& open);
    bool Click(const std::string& path);
    /// Press and release at a root point, one frame each.
    bool Tap(double x, double y);
    bool WaitClosed(const std::string& window, int frames);
    /// Swaps a held cube for a power-up when `cubes` crowd the lane; answers whether it did
    /// (frames ran).
    bool MaybeTakePowerUp(const std::vector<CubeState>& cubes);
    void Note(const Record& record);

    GameView& view_;
    GameControl& control_;
    bool continuedThisGame_ = false;
    int games_ = 1;
    int largest_ = 0;
};

/// Runs `--autoplay` headless and prints the summary line to `out`.
int RunAutoplay(const LaunchOptions& options, std::ostream& out);

}  // namespace cl::app

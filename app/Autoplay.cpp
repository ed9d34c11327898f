#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/ExitCode.h"
#include "app/HeadlessGame.h"
#include "app/LaunchGesture.h"
#include "app/UiPath.h"
#include "game/play/PlayTuning.h"

namespace cl::app {
namespace {

namespace tuning = Vyx::PlayTuning;

constexpr std::string_view kGameOver = "GameOverWindow";
/// Frames the game-over window gets to close after an answer (the ad plays meanwhile).
constexpr int kCloseFrames = 60 * 5;
/// Frames a power-up button gets to swap the held item.
constexpr int kSwapFrames = 30;
/// Columns the bot considers, centre first so ties go to the middle of the lane.
constexpr std::array<double, 13> kColumns{0.0,  -0.25, 0.25,  -0.5, 0.5,  -0.75, 0.75,
                                          -1.0, 1.0,   -1.25, 1.25, -1.5, 1.5};

constexpr std::string_view kSkinWindow = "SkinUnlockWindow";
constexpr double kScreenMiddleX = 540.0;
/// A point of the skin window's background above its panel.
constexpr double kSkinBackgroundY = 60.0;

/// Pop-ups that stand between the player and the lane, and the button that dismisses each.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kDismiss{{
    {"MaxCubeWindow", "btnGreat"},
    {"CubeCreatedWindow", "bntYes"},  // its "no" stays off screen headless
    {"FreePropsWindow", "close"},
    {"EvaluateWindow", "m_btnClose"},
    {"StartGameWindow", "btnNo"},
}};

bool OnField(const CubeState& cube) {
    return cube.lying && !cube.controlling;
}

bool SameColumn(double a, double b) {
    return std::abs(a - b) < tuning::kCubeSize;
}

/// Nearest z of a lying cube in the column at `x` (the far wall when the column is empty).
double RoomAt(double x, const std::vector<CubeState>& cubes) {
    double room = tuning::kFarWallInnerZ;
    for (const CubeState& cube : cubes) {
        if (OnField(cube) && SameColumn(cube.pos.x, x)) {
            room = std::min(room, static_cast<double>(cube.pos.z));
        }
    }
    return room;
}

/// No other lying cube stands between the launch line and `target`.
bool Reachable(const CubeState& target, const std::vector<CubeState>& cubes) {
    return std::none_of(cubes.begin(), cubes.end(), [&](const CubeState& cube) {
        return &cube != &target && OnField(cube) && SameColumn(cube.pos.x, target.pos.x) &&
               cube.pos.z < target.pos.z;
    });
}

std::optional<double> MatchingTarget(int number, const std::vector<CubeState>& cubes) {
    const CubeState* best = nullptr;
    for (const CubeState& cube : cubes) {
        if (OnField(cube) && !cube.merging && cube.number == number && Reachable(cube, cubes) &&
            (best == nullptr || cube.pos.z < best->pos.z)) {
            best = &cube;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    const double limit = tuning::kLimitDistance;
    return std::clamp(static_cast<double>(best->pos.x), -limit, limit);
}

/// The column with the most (`most`) or the least room.
double ColumnByRoom(const std::vector<CubeState>& cubes, bool most) {
    double chosen = kColumns.front();
    double chosenRoom = RoomAt(chosen, cubes);
    for (const double x : kColumns) {
        const double room = RoomAt(x, cubes);
        if (most ? room > chosenRoom : room < chosenRoom) {
            chosen = x;
            chosenRoom = room;
        }
    }
    return chosen;
}

bool Crowded(const std::vector<CubeState>& cubes) {
    return std::any_of(cubes.begin(), cubes.end(), [](const CubeState& cube) {
        return OnField(cube) && cube.pos.z < Autoplay::kCrowdedZ;
    });
}

template <typename T>
T Field(const nlohmann::json& record, const char* name) {
    const auto it = record.find(name);
    return it != record.end() && it->is_number() ? it->get<T>() : T{};
}

}  // namespace

std::string Autoplay::OpenWindows() const {
    std::string names;
    for (const std::string& name : view_.WindowsOnScreen()) {
        names += (names.empty() ? "" : " ") + name;
    }
    return names;
}

double Autoplay::AimFor(const HeldItem& held, const std::vector<CubeState>& cubes) {
    if (held.type == "Bomb") {
        return ColumnByRoom(cubes, false);  // blow up where the lane is fullest
    }
    if (held.type == "Cube") {
        if (const auto target = MatchingTarget(held.number, cubes)) {
            return *target;
        }
    }
    return ColumnByRoom(cubes, true);
}

std::string Autoplay::SummaryLine(const AutoplaySummary& summary) {
    nlohmann::ordered_json line;
    line["launches"] = summary.launches;
    line["merges"] = summary.merges;
    line["score"] = summary.score;
    line["best"] = summary.best;
    line["largest"] = summary.largest;
    line["games"] = summary.games;
    line["frames"] = summary.frames;
    line["wall_seconds"] = std::round(summary.wallSeconds * 1000.0) / 1000.0;
    return line.dump();
}

Autoplay::Record Autoplay::ReadRecord() const {
    // Read after every launch: the game's own figures spare a whole record's text and parse.
    if (const auto figures = view_.Figures()) {
        return *figures;
    }
    const auto record = nlohmann::json::parse(view_.RecordJson(), nullptr, false);
    if (!record.is_object()) {
        return {};
    }
    return Record{Field<std::int64_t>(record, "score"),
                  Field<std::int64_t>(record, "bestScore"),
                  Field<std::int64_t>(record, "mergeCubeTotalCount"),
                  Field<int>(record, "cubeNumber"),
                  Field<int>(record, "bombCount"),
                  Field<int>(record, "magentCount"),
                  Field<std::int64_t>(record, "shotCubeToTalCount") +
                      Field<std::int64_t>(record, "shotBombTotalCount") +
                      Field<std::int64_t>(record, "shotMagentTotalCount")};
}

void Autoplay::Note(const Record& record) {
    largest_ = std::max(largest_, record.largest);
}

bool Autoplay::Click(const std::string& path) {
    const auto parsed = UiPath::Parse(path, nullptr);
    const auto element = parsed ? view_.FindElement(*parsed) : std::nullopt;
    if (!element || !element->onScreen || !element->touchable || !element->enabled) {
        return false;
    }
    return Tap(element->centreX, element->centreY);
}

bool Autoplay::Tap(double x, double y) {
    control_.Pointer(PointerPhase::Down, x, y);
    control_.RunFrame();
    control_.Pointer(PointerPhase::Up, x, y);
    control_.RunFrame();
    return true;
}

bool Autoplay::WaitClosed(const std::string& window, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        const auto open = view_.WindowsOnScreen();
        if (std::find(open.begin(), open.end(), window) == open.end()) {
            return true;
        }
        control_.RunFrame();
    }
    return false;
}

void Autoplay::AnswerGameOver() {
    Note(ReadRecord());
    const std::string window(kGameOver);
    if (!continuedThisGame_ && Click(window + "/btnContinue")) {
        continuedThisGame_ = true;
        if (WaitClosed(window, kCloseFrames)) {
            return;
        }
    }
    if (Click(window + "/btnNoThanks")) {
        ++games_;
        continuedThisGame_ = false;
        WaitClosed(window, kCloseFrames);
    }
}

bool Autoplay::PopUpOnTop(const std::vector<std::string>& open) {
    return !open.empty() && (open.back() == kGameOver || open.back() == kSkinWindow ||
                             std::any_of(kDismiss.begin(), kDismiss.end(), [&](const auto& entry) {
                                 return open.back() == entry.first;
                             }));
}

bool Autoplay::HandleWindows(const std::vector<std::string>& open) {
    if (open.empty()) {
        return false;
    }
    const std::string& top = open.back();
    if (top == kGameOver) {
        if (view_.FrameCount() < kAdDebounceFrames) {
            return false;
        }
        const std::int64_t before = view_.FrameCount();
        AnswerGameOver();
        return view_.FrameCount() != before;
    }
    if (top == kSkinWindow) {
        // Its panel covers the middle of the background: a player taps the dimmed edge.
        return Tap(kScreenMiddleX, kSkinBackgroundY);
    }
    for (const auto& [window, button] : kDismiss) {
        if (top == window) {
            return Click(top + "/" + std::string(button));
        }
    }
    return false;
}

bool Autoplay::WaitUntilReady() {
    const std::int64_t start = view_.FrameCount();
    while (view_.FrameCount() - start < kReadyFrames && !control_.HasQuit()) {
        // A pop-up can cover the lane while the field would take a launch. Read once: the
        // screen changes only when a frame runs.
        const auto open = view_.WindowsOnScreen();
        if (HandleWindows(open)) {
            continue;
        }
        if (view_.ReadyToLaunch() && !PopUpOnTop(open)) {
            return true;
        }
        control_.RunFrame();
    }
    return false;
}

bool Autoplay::MaybeTakePowerUp(const std::vector<CubeState>& cubes) {
    const auto held = view_.Held();
    if (!held || held->type != "Cube" || !Crowded(cubes)) {
        return false;
    }
    const Record record = ReadRecord();
    const char* button = record.bombs > 0     ? "MainWindow/Bomb/btn_icon"
                         : record.magnets > 0 ? "MainWindow/Magent/btn_icon"
                                              : nullptr;
    if (button == nullptr || !Click(button)) {
        return false;
    }
    for (int frame = 0; frame < kSwapFrames; ++frame) {
        if (const auto now = view_.Held(); now && now->type != "Cube") {
            break;
        }
        control_.RunFrame();
    }
    WaitUntilReady();
    return true;
}

AutoplaySummary Autoplay::Play(int count, const std::function<void(int)>& afterLaunch) {
    const std::int64_t startMerges = ReadRecord().merges;
    AutoplaySummary summary;
    int refused = 0;
    // A quit signal ends the run early: the summary tells what was played until then.
    while (summary.launches < count && !control_.HasQuit()) {
        const int launch = summary.launches + 1;
        if (!WaitUntilReady() && !control_.HasQuit()) {
            throw std::runtime_error("--autoplay: the field accepted no launch within " +
                                     std::to_string(kReadyFrames / 60) + " s (launch " +
                                     std::to_string(launch) + "; windows: " + OpenWindows() + ")");
        }
        // The field is read once a launch unless a power-up was taken, which runs frames.
        std::vector<CubeState> cubes = view_.Cubes();
        if (MaybeTakePowerUp(cubes)) {
            cubes = view_.Cubes();
        }
        if (control_.HasQuit()) {
            break;
        }
        const auto held = view_.Held();
        const double x = held ? AimFor(*held, cubes) : 0.0;
        const std::int64_t before = ReadRecord().launched;
        if (const auto error = LaunchGesture(view_, control_).Perform(x);
            error && !control_.HasQuit()) {
            throw std::runtime_error("--autoplay: " + *error + " (windows: " + OpenWindows() + ")");
        }
        const Record after = ReadRecord();
        if (after.launched == before) {
            // A pop-up (a milestone window comes 1.5 s after its merge) took the release: the
            // field launched nothing, so it does not count; the next round deals with the window.
            if (++refused == kMaxRefused) {
                throw std::runtime_error("--autoplay: " + std::to_string(kMaxRefused) +
                                         " gestures in a row launched nothing (launch " +
                                         std::to_string(launch) + "; windows: " + OpenWindows() +
                                         ")");
            }
            continue;
        }
        refused = 0;
        summary.launches = launch;
        Note(after);
        if (afterLaunch) {
            afterLaunch(launch);
        }
    }
    const Record end = ReadRecord();
    Note(end);
    summary.merges = end.merges - startMerges;
    summary.score = end.score;
    summary.best = end.best;
    summary.largest = largest_;
    summary.games = games_;
    summary.frames = view_.FrameCount();
    return summary;
}

int RunAutoplay(const LaunchOptions& options, std::ostream& out) {
    const auto start = std::chrono::steady_clock::now();
    HeadlessGame game(options);
    const std::int64_t firstFrame = game.FrameCount();
    AutoplaySummary summary = Autoplay(game, game).Play(*options.autoplay);
    summary.frames -= firstFrame;
    game.Quit();
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << Autoplay::SummaryLine(summary) << '\n' << std::flush;
    return ToInt(ExitCode::Done);
}

}  // namespace cl::app

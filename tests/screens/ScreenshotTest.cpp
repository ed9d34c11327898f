#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ScreenRun.h"
#include "tests/screens/FullLaneRecord.h"

namespace {

using screens::RunResult;
using screens::Shape;

/// Screen shapes the game must look right on: 9:16 and 9:20 (window points).
constexpr Shape kShapes[] = {{"9x16", 270, 480}, {"9x20", 270, 600}};

/// A rectangle in fractions of the image.
struct Region {
    float x0;
    float y0;
    float x1;
    float y1;
};

template <typename Visit>
void ForEachPixel(const engine::Image& image, const Region& r, Visit visit) {
    for (int y = static_cast<int>(r.y0 * image.height); y < static_cast<int>(r.y1 * image.height);
         ++y) {
        for (int x = static_cast<int>(r.x0 * image.width); x < static_cast<int>(r.x1 * image.width);
             ++x) {
            visit(x, y, image.At(x, y));
        }
    }
}

/// Distinct colours, quantised to 4 bits a channel, in a region.
int Colours(const engine::Image& image, const Region& region) {
    std::set<int> seen;
    ForEachPixel(image, region, [&](int, int, const engine::Color& c) {
        seen.insert(static_cast<int>(c.r * 15) << 8 | static_cast<int>(c.g * 15) << 4 |
                    static_cast<int>(c.b * 15));
    });
    return static_cast<int>(seen.size());
}

/// Share of the pixels in a region for which `pick` holds.
template <typename Pick>
float Share(const engine::Image& image, const Region& region, Pick pick) {
    int hits = 0;
    int all = 0;
    ForEachPixel(image, region, [&](int, int, const engine::Color& c) {
        hits += pick(c) ? 1 : 0;
        ++all;
    });
    return all == 0 ? 0.0f : static_cast<float>(hits) / static_cast<float>(all);
}

/// Rows (top to bottom, in pixels) where `pick` holds for at least `minShare` of the row's
/// pixels within [x0, x1), merged into bands [first row, last row] across gaps of a few rows
/// (a button's title interrupts its colour).
template <typename Pick>
std::vector<std::pair<int, int>> Bands(const engine::Image& image, float x0, float x1,
                                       float minShare, Pick pick) {
    constexpr int kGap = 4;
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.height; ++y) {
        const float share = Share(image,
                                  {x0, static_cast<float>(y) / image.height, x1,
                                   static_cast<float>(y + 1) / image.height},
                                  pick);
        if (share < minShare) {
            continue;
        }
        if (!bands.empty() && bands.back().second >= y - kGap) {
            bands.back().second = y;
        } else {
            bands.emplace_back(y, y);
        }
    }
    return bands;
}

/// Leftmost and rightmost column of row `y` where `pick` holds; {-1, -1} when none.
template <typename Pick>
std::pair<int, int> Span(const engine::Image& image, int y, Pick pick) {
    std::pair<int, int> span{-1, -1};
    for (int x = 0; x < image.width; ++x) {
        if (pick(image.At(x, y))) {
            span.first = span.first < 0 ? x : span.first;
            span.second = x;
        }
    }
    return span;
}

/// The lane's light blue-grey floor and walls.
bool LaneColour(const engine::Color& c) {
    return c.r > 0.55f && c.g > 0.55f && c.b > 0.6f && c.b >= c.r && c.b - c.r < 0.2f;
}
/// The grass around the lane.
bool GrassColour(const engine::Color& c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.2f;
}
/// Saturated, not grass: a cube's face.
bool CubeColour(const engine::Color& c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    return high - low > 0.3f && !GrassColour(c);
}
/// Label text drawn white over the UI.
bool White(const engine::Color& c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}
/// The green of a pop-up's buttons.
bool ButtonGreen(const engine::Color& c) {
    return c.g > 0.6f && c.r < 0.4f && c.b < 0.5f;
}
float Luminance(const engine::Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
/// The bomb's black body.
bool BombBlack(const engine::Color& c) {
    return std::max({c.r, c.g, c.b}) < 0.12f;
}
/// The magnet's red.
bool MagnetRed(const engine::Color& c) {
    return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f;
}
/// The skin palette's wooden board.
bool PaletteWood(const engine::Color& c) {
    return c.r > 0.8f && c.g > 0.65f && c.g < 0.9f && c.b > 0.4f && c.b < 0.7f;
}
/// The settings panel's navy.
bool PanelNavy(const engine::Color& c) {
    return c.r < 0.25f && c.b > 0.3f && c.b < 0.5f && c.b > c.r + 0.15f;
}

/// Where a rectangle of the 1080-wide layout lands on the screen, in fractions: windows are laid
/// out 1920 high and stretched to the screen, `fromBottom` controls keep their distance to the
/// bottom edge.
Region OnScreen(const Shape& shape, float x, float y, float width, float height, bool fromBottom) {
    const float rootHeight = 1080.0f * static_cast<float>(shape.height) / shape.width;
    const float top = fromBottom ? y + rootHeight - 1920.0f : y;
    return {x / 1080.0f, top / rootHeight, (x + width) / 1080.0f, (top + height) / rootHeight};
}

/// A record of a game that ended: the game-over window opens at start-up.
constexpr const char* kGameOverPrefs =
    R"({"PlayerPrefs_Persist_Data_SaveData": "{\"isFirstLogin\": false, \"score\": 60, )"
    R"(\"bestScore\": 100, \"playerItemType\": 0, \"playerNumber\": 4, \"curMatrixType\": 1, )"
    R"(\"curNormalMaritxIndex\": 0, \"isGameOver\": true, \"cubeMatrixData\": [{\"num\": 8, )"
    R"(\"pos\": {\"x\": 0.0, \"y\": 1.0, \"z\": -3.0}, \"rotation\": {\"x\": 0.0, \"y\": 0.0, )"
    R"(\"z\": 0.0}}, {\"num\": 32, \"pos\": {\"x\": -1.0, \"y\": 1.0, \"z\": -1.5}, )"
    R"(\"rotation\": {\"x\": 0.0, \"y\": 0.0, \"z\": 0.0}}]}"})";

/// A game under way: a 4 held, a lone 4 straight ahead of it in the middle of the lane.
constexpr const char* kMergeAheadPrefs =
    R"({"PlayerPrefs_Persist_Data_SaveData": "{\"isFirstLogin\": false, \"score\": 40, )"
    R"(\"bestScore\": 100, \"playerItemType\": 0, \"playerNumber\": 4, \"curMatrixType\": 1, )"
    R"(\"curNormalMaritxIndex\": 0, \"isGameOver\": false, \"cubeMatrixData\": [{\"num\": 4, )"
    R"(\"pos\": {\"x\": 0.0, \"y\": 1.0, \"z\": 1.0}, \"rotation\": {\"x\": 0.0, \"y\": 0.0, )"
    R"(\"z\": 0.0}}]}"})";

/// A game under way with power-ups in stock: 3 bombs and 12 magnets.
constexpr const char* kStockedPrefs =
    R"({"PlayerPrefs_Persist_Data_SaveData": "{\"isFirstLogin\": false, \"score\": 40, )"
    R"(\"bestScore\": 100, \"playerItemType\": 0, \"playerNumber\": 4, \"curMatrixType\": 1, )"
    R"(\"curNormalMaritxIndex\": 0, \"isGameOver\": false, \"bombCount\": 3, )"
    R"(\"magentCount\": 12, \"cubeMatrixData\": [{\"num\": 4, \"pos\": {\"x\": 0.0, )"
    R"(\"y\": 1.0, \"z\": 1.0}, \"rotation\": {\"x\": 0.0, \"y\": 0.0, \"z\": 0.0}}]}"})";

class ScreenshotTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (screens::kUnderThreadSanitizer) {
            GTEST_SKIP() << screens::kThreadSanitizerSkip;
        }
    }

    RunResult Run(const std::string& name, const std::string& script,
                  const std::string& prefs = {}) {
        screens::RunRequest request;
        request.name = name;
        request.script = script;
        request.prefs = prefs;
        return screens::RunGame(dir_.path(), request, GetParam());
    }

    screens::ScratchDir dir_{"cubelane-screens"};
};

/// What every screenshot must show: the window's shape, more than a blank fill, a frame of at
/// most a dozen draw calls, and no label running off the left or right edge.
void ExpectShotOfShape(const RunResult& shot) {
    const Shape shape = ::testing::TestWithParam<Shape>::GetParam();
    ASSERT_EQ(shot.exitCode, 0) << shot.log;
    ASSERT_GT(shot.image.width, 0) << "no screenshot written\n" << shot.log;
    EXPECT_EQ(shot.image.width * shape.height, shot.image.height * shape.width);
    EXPECT_GT(Colours(shot.image, {0, 0, 1, 1}), 8) << "a blank frame";
    ASSERT_GE(shot.drawCalls, 1) << shot.log;
    EXPECT_LE(shot.drawCalls, 12) << "a frame costs at most a dozen draw calls";
    const float edge = 2.0f / static_cast<float>(shot.image.width);
    EXPECT_LT(Share(shot.image, {0, 0, edge, 1}, White), 0.002f) << "text cut at the left edge";
    EXPECT_LT(Share(shot.image, {1 - edge, 0, 1, 1}, White), 0.002f)
        << "text cut at the right edge";
    std::printf("[ screens  ] %s: %d draw calls\n", shape.name, shot.drawCalls);
}

#define SKIP_WITHOUT_WINDOW(shot)            \
    if ((shot).NoWindow()) {                 \
        GTEST_SKIP() << "no GL window here"; \
    }

TEST_P(ScreenshotTest, LoadingWindowShowsTitleProgressAndConsent) {
    const RunResult shot = Run("loading", "wait 1\n");
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    const engine::Image& image = shot.image;
    // The title, the bar under way, the tick box and its sentence, over a plain dark screen.
    const float title = Share(image, {0.1f, 0.2f, 0.9f, 0.45f}, White);
    const float bar = Share(image, {0.13f, 0.55f, 0.87f, 0.8f}, ButtonGreen);
    const float dark =
        Share(image, {0, 0, 1, 1}, [](const engine::Color& c) { return Luminance(c) < 0.25f; });
    std::printf("[ screens  ] loading: title %.3f, bar %.3f, dark %.2f\n", title, bar, dark);
    EXPECT_GT(title, 0.03f) << "the game's name";
    EXPECT_GT(bar, 0.005f) << "the progress bar has begun to fill";
    EXPECT_GT(dark, 0.8f) << "the loading screen's background";
    EXPECT_GT(Share(image, {0.05f, 0.6f, 0.6f, 0.97f}, White), 0.005f) << "the consent line";
}

TEST_P(ScreenshotTest, LaneAfterStartHasTheSceneAndLabels) {
    const RunResult shot = Run("lane", "wait 4\n");
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    const engine::Image& image = shot.image;
    EXPECT_GT(Colours(image, {0, 0.3f, 1, 0.9f}), 8) << "the lane area is drawn";
    const float lane = Share(image, {0.3f, 0.45f, 0.7f, 0.6f}, LaneColour);
    const float grass = Share(image, {0.0f, 0.0f, 0.1f, 0.25f}, GrassColour);
    const float cubes = Share(image, {0.25f, 0.15f, 0.75f, 0.5f}, CubeColour);
    std::printf("[ screens  ] lane %.2f, grass %.2f, formation %.2f\n", lane, grass, cubes);
    EXPECT_GT(lane, 0.5f) << "the lane floor fills the middle of the screen";
    EXPECT_GT(grass, 0.3f) << "grass beside the lane, at the top left";
    EXPECT_GT(cubes, 0.05f) << "the formation's cubes stand far down the lane";
    EXPECT_GT(Share(image, {0.3f, 0.6f, 0.7f, 0.85f}, CubeColour), 0.01f) << "the held cube";
}

TEST_P(ScreenshotTest, LaunchedCubeInFlight) {
    const RunResult shot = Run("flight", "wait 4\nlaunch 0\nframes 12\n");
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
}

TEST_P(ScreenshotTest, MergeInFlight) {
    const RunResult shot = Run("merge", "waitfor ready 6\nlaunch 0\nframes 30\n", kMergeAheadPrefs);
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    // The two 4s became an 8 that leaps up over the middle of the lane, where the lone 4 stood.
    const float merged = Share(shot.image, {0.35f, 0.3f, 0.65f, 0.5f}, CubeColour);
    std::printf("[ screens  ] merged cube covers %.2f of the middle\n", merged);
    EXPECT_GT(merged, 0.05f) << "the merged cube over the middle of the lane";
}

TEST_P(ScreenshotTest, GameOverWindowDimsTheLaneAndShowsScoreAndButtons) {
    const RunResult shot =
        Run("gameover", "waitfor window GameOverWindow 5\nframes 30\n", kGameOverPrefs);
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    const engine::Image& image = shot.image;
    const float grass = Share(image, {0.0f, 0.0f, 0.1f, 0.25f}, GrassColour);
    const float dim = Share(image, {0.0f, 0.0f, 1.0f, 1.0f},
                            [](const engine::Color& c) { return Luminance(c) < 0.45f; });
    const float text = Share(image, {0.2f, 0.15f, 0.8f, 0.55f}, White);
    std::printf("[ screens  ] dim %.2f, grass %.2f, text %.3f\n", dim, grass, text);
    EXPECT_LT(grass, 0.05f) << "the grass is dimmed behind the pop-up";
    EXPECT_GT(dim, 0.6f) << "most of the screen lies under the dimmer";
    EXPECT_GT(text, 0.01f) << "score and best are printed";
    // Continue above No thanks: two green buttons apart, each centred on the screen.
    const auto buttons = Bands(image, 0.1f, 0.9f, 0.1f, ButtonGreen);
    ASSERT_EQ(buttons.size(), 2u) << "the continue and no-thanks buttons";
    for (const auto& [top, bottom] : buttons) {
        const auto [left, right] = Span(image, (top + bottom) / 2, ButtonGreen);
        EXPECT_NEAR(left + right, image.width - 1, image.width * 0.02f)
            << "a button off centre: " << left << ".." << right;
        EXPECT_GT(
            Share(image,
                  {static_cast<float>(left) / image.width, static_cast<float>(top) / image.height,
                   static_cast<float>(right) / image.width,
                   static_cast<float>(bottom + 1) / image.height},
                  White),
            0.02f)
            << "a button without its title";
    }
}

TEST_P(ScreenshotTest, SettingsWindowShowsItsRowsApart) {
    const RunResult shot = Run("settings",
                               "wait 4\nclick MainWindow/btnSetting\n"
                               "waitfor window SettingWindow 5\nframes 30\n");
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    // Music, Sound and Vibration: a green switch each with its label on the same row, then
    // the OK button; every row a band of its own.
    const auto green = Bands(shot.image, 0.65f, 0.9f, 0.2f, ButtonGreen);
    const auto labels = Bands(shot.image, 0.1f, 0.5f, 0.03f, White);
    ASSERT_GE(green.size(), 4u) << "three switches and the OK button";
    EXPECT_GE(labels.size(), 6u) << "switch labels, Restart, the links, OK";
    for (size_t row = 0; row < 3; ++row) {
        // Plain names: the lambda below captures them (clang 14 refuses structured bindings).
        const int top = green[row].first;
        const int bottom = green[row].second;
        EXPECT_TRUE(std::any_of(
            labels.begin(), labels.end(),
            [&](const auto& label) { return label.first >= top && label.second <= bottom; }))
            << "switch " << row << " without its label";
    }
}

TEST_P(ScreenshotTest, SkinWindowListsTheSkins) {
    const RunResult shot = Run("skin",
                               "wait 4\nclick MainWindow/btnSkin\n"
                               "waitfor window SkinUnlockWindow 5\nframes 30\n");
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    // Each item's name, to the right of its picture; the items follow at an even pitch.
    const auto names = Bands(shot.image, 0.52f, 0.9f, 0.03f, White);
    ASSERT_GE(names.size(), 4u) << "the first four skins' names";
    const int pitch = names[1].first - names[0].first;
    EXPECT_GT(pitch, shot.image.width / 5) << "items apart";
    for (size_t item = 2; item < 4; ++item) {
        EXPECT_NEAR(names[item].first - names[item - 1].first, pitch, 3) << "item " << item;
    }
}

TEST_P(ScreenshotTest, MainWindowButtonsShowWhatTheyDo) {
    const RunResult shot = Run("buttons", "waitfor ready 6\nframes 10\n", kStockedPrefs);
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    const engine::Image& image = shot.image;
    const Shape shape = GetParam();
    // The power-up buttons stand at the bottom of the screen, whatever its height: the bomb's
    // black body left, the magnet's red horseshoe right, each with its stock over it.
    const Region bombBody = OnScreen(shape, 230, 1730, 40, 40, true);
    const Region bombIcon = OnScreen(shape, 185, 1660, 150, 150, true);
    const Region magnetIcon = OnScreen(shape, 705, 1660, 150, 150, true);
    const float bombBlack = Share(image, bombBody, BombBlack);
    const float bombRed = Share(image, bombIcon, MagnetRed);
    const float magnetRed = Share(image, magnetIcon, MagnetRed);
    const float magnetBlack = Share(image, magnetIcon, BombBlack);
    std::printf("[ screens  ] bomb black %.2f red %.2f, magnet red %.2f black %.2f\n", bombBlack,
                bombRed, magnetRed, magnetBlack);
    EXPECT_GT(bombBlack, 0.6f) << "the bomb's body";
    EXPECT_LT(bombRed, 0.02f) << "the bomb is no magnet";
    EXPECT_GT(magnetRed, 0.2f) << "the magnet's horseshoe";
    EXPECT_LT(magnetBlack, 0.05f) << "the magnet is no bomb";
    for (const float x : {160.0f, 680.0f}) {
        EXPECT_GT(Share(image, OnScreen(shape, x + 120, 1770, 80, 60, true), White), 0.05f)
            << "the count on the button at " << x;
    }
    // Settings: a white gear round a dark hole; skins: a wooden palette.
    const float gear = Share(image, OnScreen(shape, 65, 95, 80, 80, false), White);
    const float hole = Share(image, OnScreen(shape, 95, 125, 20, 20, false),
                             [](const engine::Color& c) { return Luminance(c) < 0.3f; });
    const float wood = Share(image, OnScreen(shape, 935, 95, 80, 80, false), PaletteWood);
    std::printf("[ screens  ] gear %.2f hole %.2f, palette %.2f\n", gear, hole, wood);
    EXPECT_GT(gear, 0.35f) << "the settings gear";
    EXPECT_GT(hole, 0.6f) << "the hole in the gear";
    EXPECT_GT(wood, 0.3f) << "the skins palette";
}

TEST_P(ScreenshotTest, PopUpPanelSitsInTheMiddleOfTheScreen) {
    const RunResult shot = Run("settings-centre",
                               "wait 4\nclick MainWindow/btnSetting\n"
                               "waitfor window SettingWindow 5\nframes 30\n");
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    // The panel's left margin, beside its rows: one navy band from its top to its bottom.
    const auto panel = Bands(shot.image, 0.09f, 0.12f, 0.8f, PanelNavy);
    ASSERT_EQ(panel.size(), 1u) << "the settings panel";
    const auto [top, bottom] = panel.front();
    std::printf("[ screens  ] settings panel rows %d..%d of %d\n", top, bottom, shot.image.height);
    EXPECT_NEAR(top + bottom, shot.image.height - 1, shot.image.height * 0.03f)
        << "the panel off the screen's middle";
    EXPECT_GT(bottom - top, shot.image.height / 2) << "the whole panel";
}

TEST_P(ScreenshotTest, FullLaneCostsAtMostADozenDrawCalls) {
    const RunResult shot =
        Run("full", "waitfor window GameOverWindow 10\nframes 30\n", cl::screens::FullLanePrefs());
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    // A full lane ends the game at once: the cubes lie dimmed under the game-over window.
    const float cubes = Share(shot.image, {0.25f, 0.3f, 0.75f, 0.6f}, [](const engine::Color& c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.12f;
    });
    std::printf("[ screens  ] full lane: cubes cover %.2f of the lane's far half\n", cubes);
    EXPECT_GT(cubes, 0.3f) << "the restored cubes fill the lane";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenshotTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

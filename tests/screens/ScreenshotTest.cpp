#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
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

// The 3-D look, checked on every screen shape: phones (9:16, 9:20), a tablet (3:4) and a desktop
// window (1:1).
constexpr Shape kEveryShape[] = {
    {"9x16", 270, 480}, {"9x20", 270, 600}, {"3x4", 360, 480}, {"1x1", 480, 480}};

class LookTest : public ScreenshotTest {};

float Difference(const engine::Color& a, const engine::Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// Of the places in a region where the colour jumps from one pixel to the next but one (an
/// edge), the share where the pixel between differs from both sides: the edge is blended. Hard,
/// stair-stepped edges have none.
float BlendedEdgeShare(const engine::Image& image, const Region& r) {
    int edges = 0;
    int blended = 0;
    const int x0 = std::max(1, static_cast<int>(r.x0 * image.width));
    const int x1 = std::min(image.width - 1, static_cast<int>(r.x1 * image.width));
    const int y0 = std::max(1, static_cast<int>(r.y0 * image.height));
    const int y1 = std::min(image.height - 1, static_cast<int>(r.y1 * image.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color middle = image.At(x, y);
            for (const auto& [a, b] : {std::pair{image.At(x - 1, y), image.At(x + 1, y)},
                                       std::pair{image.At(x, y - 1), image.At(x, y + 1)}}) {
                if (Difference(a, b) < 0.35f) {
                    continue;
                }
                ++edges;
                blended += std::min(Difference(a, middle), Difference(middle, b)) > 0.06f ? 1 : 0;
            }
        }
    }
    return edges == 0 ? 0.0f : static_cast<float>(blended) / static_cast<float>(edges);
}

/// The "pixels" rectangle of a `ui` line, in fractions of the image.
std::optional<Region> PixelsOf(const std::string& output, const engine::Image& image) {
    const std::size_t at = output.find("\"pixels\":[");
    if (at == std::string::npos || image.empty()) {
        return std::nullopt;
    }
    float x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(output.c_str() + at + 10, "%f,%f,%f,%f", &x, &y, &w, &h) != 4) {
        return std::nullopt;
    }
    const auto width = static_cast<float>(image.width), height = static_cast<float>(image.height);
    return Region{x / width, y / height, (x + w) / width, (y + h) / height};
}

TEST_P(LookTest, EdgesOfTheLaneAndCubesAreBlended) {
    // The same lane drawn with hard edges, with the game's own smoothing (multisampling here) and
    // with the pass that stands in where a context has no multisampling.
    const auto blended = [&](const char* mode) {
        screens::RunRequest request;
        request.name = std::string("look-lane-") + mode;
        request.script = "wait 4\n";
        request.environment = std::string("CUBELANE_ANTIALIASING=") + mode + " ";
        const RunResult shot = screens::RunGame(dir_.path(), request, GetParam());
        if (shot.NoWindow()) {
            return -1.0f;
        }
        ExpectShotOfShape(shot);
        return BlendedEdgeShare(shot.image, {0.0f, 0.2f, 1.0f, 0.78f});
    };
    const float hard = blended("off");
    if (hard < 0.0f) {
        GTEST_SKIP() << "no GL window here";
    }
    const float game = blended("auto");
    const float post = blended("post");
    std::printf("[ screens  ] %s: lane edges blended %.2f as drawn, %.2f multisampled, %.2f by "
                "the fallback pass\n",
                GetParam().name, hard, game, post);
    EXPECT_GT(game, hard + 0.2f) << "cube, wall and tree edges are smoothed, not stair-stepped";
    EXPECT_GT(post, hard + 0.1f) << "the fallback smooths them too";
}

TEST_P(LookTest, LaunchedCubeLeavesATrailOnTheLane) {
    // A warm streak (the 4's orange, lightened) on the blue-grey floor behind the cube.
    const auto warm = [](const engine::Color& c) { return c.r > c.b + 0.08f && !CubeColour(c); };
    const auto trail = [&](const engine::Image& image) {
        // The cube's lowest row on screen, then the floor below it.
        int bottom = -1;
        ForEachPixel(image, {0.42f, 0.3f, 0.58f, 0.85f}, [&](int, int y, const engine::Color& c) {
            bottom = CubeColour(c) ? std::max(bottom, y) : bottom;
        });
        if (bottom < 0) {
            return -1.0f;
        }
        const float top = static_cast<float>(bottom + 3) / static_cast<float>(image.height);
        return Share(image, {0.44f, top, 0.56f, top + 0.08f}, warm);
    };
    const RunResult held = Run("look-held", "waitfor ready 6\nframes 2\n", kMergeAheadPrefs);
    SKIP_WITHOUT_WINDOW(held);
    ExpectShotOfShape(held);
    const RunResult flight =
        Run("look-trail", "waitfor ready 6\nlaunch 0\nframes 4\n", kMergeAheadPrefs);
    ExpectShotOfShape(flight);
    const float before = trail(held.image), during = trail(flight.image);
    std::printf("[ screens  ] %s: trail %.2f behind the launched cube, %.2f behind the held one\n",
                GetParam().name, during, before);
    EXPECT_GT(during, 0.2f) << "a trail behind the launched cube";
    EXPECT_GE(before, 0.0f) << "the held cube is on screen";
    EXPECT_LT(before, 0.05f) << "no trail while the cube waits";
}

TEST_P(LookTest, HeldMagnetIsARedHorseshoe) {
    // The game of kMergeAheadPrefs, with a magnet held instead of the 4.
    const std::string prefs =
        R"({"PlayerPrefs_Persist_Data_SaveData": "{\"isFirstLogin\": false, \"score\": 40, )"
        R"(\"bestScore\": 100, \"playerItemType\": 2, \"playerNumber\": 4, \"magentCount\": 3, )"
        R"(\"curMatrixType\": 1, \"curNormalMaritxIndex\": 0, \"isGameOver\": false, )"
        R"(\"cubeMatrixData\": [{\"num\": 4, \"pos\": {\"x\": 0.0, \"y\": 1.0, \"z\": 1.0}, )"
        R"(\"rotation\": {\"x\": 0.0, \"y\": 0.0, \"z\": 0.0}}]}"})";
    const RunResult shot = Run("look-magnet", "waitfor ready 6\nframes 2\n", prefs);
    SKIP_WITHOUT_WINDOW(shot);
    ExpectShotOfShape(shot);
    const Region held{0.3f, 0.5f, 0.7f, 0.82f};
    const float red = Share(shot.image, held, [](const engine::Color& c) {
        return c.r > 0.4f && c.r > 2.5f * c.g && c.r > 2.5f * c.b;  // red, in light or shade
    });
    const float grey = Share(shot.image, held, [](const engine::Color& c) {
        return Difference(c, {c.g, c.g, c.g, 1.0f}) < 0.04f && c.g > 0.35f && c.g < 0.75f;
    });
    std::printf("[ screens  ] %s: held magnet red %.3f, grey %.3f\n", GetParam().name, red, grey);
    EXPECT_GT(red, 0.01f) << "the magnet's red body where the item waits";
    EXPECT_LT(grey, 0.02f) << "no grey cylinder in its place";
}

TEST_P(LookTest, NewCubeWindowShowsASpinningLitCube) {
    const std::string open =
        "waitfor ready 8\nclick MainWindow/btnTest\nwaitfor window TestWindow 2\n"
        "click TestWindow/list/@2048\nwaitfor closed TestWindow 2\n"
        "waitfor window CubeCreatedWindow 5\n";
    const RunResult early = Run("look-cube-a", open + "frames 30\nui CubeCreatedWindow/modelRoot\n");
    SKIP_WITHOUT_WINDOW(early);
    ExpectShotOfShape(early);
    const RunResult later = Run("look-cube-b", open + "frames 75\nui CubeCreatedWindow/modelRoot\n");
    ExpectShotOfShape(later);
    const std::optional<Region> graph = PixelsOf(early.output, early.image);
    ASSERT_TRUE(graph) << early.output;
    // The 2048's gold, lit differently on each face the window shows.
    const auto gold = [](const engine::Color& c) {
        return c.r > 0.35f && c.g > 0.2f && c.b < 0.2f && c.r > c.g && c.g > c.b + 0.1f;
    };
    std::vector<float> shades;
    ForEachPixel(early.image, *graph, [&](int, int, const engine::Color& c) {
        if (gold(c)) {
            shades.push_back(Luminance(c));
        }
    });
    const float area = (graph->x1 - graph->x0) * (graph->y1 - graph->y0) *
                       static_cast<float>(early.image.width * early.image.height);
    ASSERT_GT(static_cast<float>(shades.size()), 0.15f * area) << "the cube fills its place";
    std::sort(shades.begin(), shades.end());
    const float spread = shades[shades.size() * 9 / 10] - shades[shades.size() / 10];
    int changed = 0;
    ForEachPixel(early.image, *graph, [&](int x, int y, const engine::Color& c) {
        changed += Difference(c, later.image.At(x, y)) > 0.1f ? 1 : 0;
    });
    std::printf("[ screens  ] %s: cube shades spread %.2f, %.2f of it moved in 0.75 s\n",
                GetParam().name, spread, static_cast<float>(changed) / area);
    EXPECT_GT(spread, 0.08f) << "faces lit differently: a cube, not a flat square";
    EXPECT_GT(static_cast<float>(changed), 0.05f * area) << "it spins";
}

INSTANTIATE_TEST_SUITE_P(EveryShape, LookTest, ::testing::ValuesIn(kEveryShape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

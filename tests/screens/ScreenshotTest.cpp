#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/gl/Image.h"

namespace {

/// The count of the game's closing "last frame N draw calls" line, or -1 without one.
int DrawCallsIn(const std::string& log) {
    const std::string key = "last frame ";
    const size_t at = log.find(key);
    if (at == std::string::npos) {
        return -1;
    }
    const size_t start = at + key.size();
    size_t end = start;
    while (end < log.size() && std::isdigit(static_cast<unsigned char>(log[end]))) {
        ++end;
    }
    if (end == start || log.compare(end, 11, " draw calls") != 0) {
        return -1;
    }
    return std::stoi(log.substr(start, end - start));
}

namespace fs = std::filesystem;

struct Shot {
    engine::Image image;
    std::string log;
    int exitCode = -1;
    int drawCalls = -1;
};

/// Screen shapes the game must look right on: 9:16 and 9:20 (window points).
struct Shape {
    const char* name;
    int width;
    int height;
};
constexpr Shape kShapes[] = {{"9x16", 270, 480}, {"9x20", 270, 600}};

class ScreenshotTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cubelane-screens-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Runs the game in an offscreen window over `script`; the screenshot and the log.
    Shot Run(const std::string& name, const std::string& script, const std::string& prefs = {}) {
        const Shape shape = GetParam();
        if (!prefs.empty()) {
            fs::create_directories(dir_ / "data");
            std::ofstream(dir_ / "data" / "prefs.json") << prefs;
        }
        const fs::path scriptFile = dir_ / (name + ".script");
        std::ofstream(scriptFile) << script;
        const fs::path png = dir_ / (name + "-" + shape.name + ".png");
        const fs::path log = dir_ / (name + ".log");
        std::ostringstream command;
        // The GL driver and fontconfig keep allocations the leak checker cannot attribute once
        // they are unloaded; the game's own leaks are checked by the headless runs.
        command << "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" "
                << "SDL_VIDEODRIVER=offscreen CUBELANE_WINDOW_SIZE=" << shape.width << 'x'
                << shape.height << " '" << CUBELANE_BINARY << "' --seed 3 --data-dir '"
                << (dir_ / "data").string() << "' --script '" << scriptFile.string()
                << "' --screenshot '" << png.string() << "' >/dev/null 2>'" << log.string() << "'";
        Shot shot;
        const int status = std::system(command.str().c_str());
        shot.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        shot.log = text.str();
        shot.drawCalls = DrawCallsIn(shot.log);
        if (fs::exists(png)) {
            shot.image = engine::ReadImage(png.string());
            if (const char* keep = std::getenv("CUBELANE_KEEP_SCREENS")) {
                fs::copy_file(png, fs::path(keep) / png.filename(),
                              fs::copy_options::overwrite_existing);
            }
        }
        return shot;
    }

    /// Skips (never passes) when this machine gives the game no GL window.
    bool NoWindow(const Shot& shot) const {
        return shot.log.find("Window: no display") != std::string::npos ||
               shot.log.find("no display;") != std::string::npos;
    }

    fs::path dir_;
};

/// Distinct colours, quantised to 4 bits a channel, in a region (fractions of the image).
int Colours(const engine::Image& image, float x0, float y0, float x1, float y1) {
    std::set<int> seen;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height);
         ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width);
             ++x) {
            const engine::Color c = image.At(x, y);
            seen.insert(static_cast<int>(c.r * 15) << 8 | static_cast<int>(c.g * 15) << 4 |
                        static_cast<int>(c.b * 15));
        }
    }
    return static_cast<int>(seen.size());
}

/// Share of the pixels in a region (fractions of the image) for which `pick` holds.
template <typename Pick>
float Share(const engine::Image& image, float x0, float y0, float x1, float y1, Pick pick) {
    int hits = 0;
    int all = 0;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height);
         ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width);
             ++x) {
            hits += pick(image.At(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0f : static_cast<float>(hits) / static_cast<float>(all);
}

/// The lane's light blue-grey floor and walls.
bool LaneColour(const engine::Color& c) {
    return c.r > 0.55f && c.g > 0.55f && c.b > 0.6f && c.b >= c.r && c.b - c.r < 0.2f;
}
/// The grass around the lane.
bool GrassColour(const engine::Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.2f; }
/// Saturated, not grass: a cube's face.
bool CubeColour(const engine::Color& c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    return high - low > 0.3f && !GrassColour(c);
}
/// Label text drawn white over the UI.
bool White(const engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
/// The green of a pop-up's buttons.
bool ButtonGreen(const engine::Color& c) { return c.g > 0.6f && c.r < 0.4f && c.b < 0.5f; }
float Luminance(const engine::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

/// A record of a game that ended: the game-over window opens at start-up.
constexpr const char* kGameOverPrefs =
    R"({"PlayerPrefs_Persist_Data_SaveData": "{\"isFirstLogin\": false, \"score\": 60, )"
    R"(\"bestScore\": 100, \"playerItemType\": 0, \"playerNumber\": 4, \"curMatrixType\": 1, )"
    R"(\"curNormalMaritxIndex\": 0, \"isGameOver\": true, \"cubeMatrixData\": [{\"num\": 8, )"
    R"(\"pos\": {\"x\": 0.0, \"y\": 1.0, \"z\": -3.0}, \"rotation\": {\"x\": 0.0, \"y\": 0.0, )"
    R"(\"z\": 0.0}}, {\"num\": 32, \"pos\": {\"x\": -1.0, \"y\": 1.0, \"z\": -1.5}, )"
    R"(\"rotation\": {\"x\": 0.0, \"y\": 0.0, \"z\": 0.0}}]}"})";

/// A game under way whose lane is full: rows of cubes of every colour from the far wall back.
std::string FullLanePrefs() {
    std::ostringstream cubes;
    int number = 2;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 4; ++column) {
            cubes << (cubes.tellp() > 0 ? ", " : "") << R"({\"num\": )" << number
                  << R"(, \"pos\": {\"x\": )" << (-1.5 + column) << R"(, \"y\": 1.0, \"z\": )"
                  << (5.3 - 1.05 * row)
                  << R"(}, \"rotation\": {\"x\": 0.0, \"y\": 0.0, \"z\": 0.0}})";
            number = number >= 4096 ? 2 : number * 2;
        }
    }
    return R"({"PlayerPrefs_Persist_Data_SaveData": "{\"isFirstLogin\": false, \"score\": 900, )"
           R"(\"bestScore\": 900, \"playerItemType\": 0, \"playerNumber\": 2, )"
           R"(\"curMatrixType\": 1, \"curNormalMaritxIndex\": 0, \"isGameOver\": false, )"
           R"(\"cubeMatrixData\": [)" +
           cubes.str() + R"(]}"})";
}

void ExpectShotOfShape(const Shot& shot) {
    const Shape shape = ::testing::TestWithParam<Shape>::GetParam();
    ASSERT_EQ(shot.exitCode, 0) << shot.log;
    ASSERT_GT(shot.image.width, 0) << "no screenshot written\n" << shot.log;
    EXPECT_EQ(shot.image.width * shape.height, shot.image.height * shape.width);
    EXPECT_GT(Colours(shot.image, 0, 0, 1, 1), 8) << "a blank frame";
    ASSERT_GE(shot.drawCalls, 1) << shot.log;
    EXPECT_LE(shot.drawCalls, 12) << "a frame costs at most a dozen draw calls";
    std::printf("[ screens  ] %s: %d draw calls\n", shape.name, shot.drawCalls);
}

TEST_P(ScreenshotTest, FirstFramesShowTheSceneAndTheStartWindow) {
    const Shot shot = Run("loading", "frames 2\n");
    if (NoWindow(shot)) {
        GTEST_SKIP() << "no GL window here";
    }
    ExpectShotOfShape(shot);
}

TEST_P(ScreenshotTest, LaneAfterStartHasTheSceneAndLabels) {
    const Shot shot = Run("lane", "wait 4\n");
    if (NoWindow(shot)) {
        GTEST_SKIP() << "no GL window here";
    }
    ExpectShotOfShape(shot);
    EXPECT_GT(Colours(shot.image, 0, 0.3f, 1, 0.9f), 8) << "the lane area is drawn";
    const engine::Image& image = shot.image;
    const float lane = Share(image, 0.3f, 0.45f, 0.7f, 0.6f, LaneColour);
    const float grass = Share(image, 0.0f, 0.0f, 0.1f, 0.25f, GrassColour);
    const float cubes = Share(image, 0.25f, 0.15f, 0.75f, 0.5f, CubeColour);
    std::printf("[ screens  ] lane %.2f, grass %.2f, formation %.2f\n", lane, grass, cubes);
    EXPECT_GT(lane, 0.5f) << "the lane floor fills the middle of the screen";
    EXPECT_GT(grass, 0.3f) << "grass beside the lane, at the top left";
    EXPECT_GT(cubes, 0.05f) << "the formation's cubes stand far down the lane";
    EXPECT_GT(Share(image, 0.3f, 0.6f, 0.7f, 0.85f, CubeColour), 0.01f) << "the held cube";
}

TEST_P(ScreenshotTest, LaunchedCubeInFlight) {
    const Shot shot = Run("flight", "wait 4\nlaunch 0\nframes 12\n");
    if (NoWindow(shot)) {
        GTEST_SKIP() << "no GL window here";
    }
    ExpectShotOfShape(shot);
}

TEST_P(ScreenshotTest, GameOverWindowDimsTheLaneAndShowsScoreAndButtons) {
    const Shot shot = Run("gameover", "waitfor window GameOverWindow 5\nframes 30\n", kGameOverPrefs);
    if (NoWindow(shot)) {
        GTEST_SKIP() << "no GL window here";
    }
    ExpectShotOfShape(shot);
    const engine::Image& image = shot.image;
    const float grass = Share(image, 0.0f, 0.0f, 0.1f, 0.25f, GrassColour);
    const float dim = Share(image, 0.0f, 0.0f, 1.0f, 1.0f,
                            [](const engine::Color& c) { return Luminance(c) < 0.45f; });
    const float text = Share(image, 0.2f, 0.15f, 0.8f, 0.55f, White);
    const float buttons = Share(image, 0.1f, 0.6f, 0.95f, 0.95f, ButtonGreen);
    std::printf("[ screens  ] dim %.2f, grass %.2f, text %.3f, buttons %.2f\n", dim, grass, text,
                buttons);
    EXPECT_LT(grass, 0.05f) << "the grass is dimmed behind the pop-up";
    EXPECT_GT(dim, 0.6f) << "most of the screen lies under the dimmer";
    EXPECT_GT(text, 0.01f) << "score and best are printed";
    EXPECT_GT(buttons, 0.03f) << "the continue and no-thanks buttons";
}

TEST_P(ScreenshotTest, FullLaneCostsAtMostADozenDrawCalls) {
    const Shot shot = Run("full", "frames 20\n", FullLanePrefs());
    if (NoWindow(shot)) {
        GTEST_SKIP() << "no GL window here";
    }
    ExpectShotOfShape(shot);
    // A full lane ends the game at once: the cubes lie dimmed under the game-over window.
    const float cubes = Share(shot.image, 0.25f, 0.3f, 0.75f, 0.6f, [](const engine::Color& c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.12f;
    });
    std::printf("[ screens  ] full lane: cubes cover %.2f of the lane's far half\n", cubes);
    EXPECT_GT(cubes, 0.3f) << "the restored cubes fill the lane";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenshotTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

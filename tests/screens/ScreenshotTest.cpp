#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/gl/Image.h"

namespace {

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
    Shot Run(const std::string& name, const std::string& script) {
        const Shape shape = GetParam();
        const fs::path scriptFile = dir_ / (name + ".script");
        std::ofstream(scriptFile) << script;
        const fs::path png = dir_ / (name + "-" + shape.name + ".png");
        const fs::path log = dir_ / (name + ".log");
        std::ostringstream command;
        command << "SDL_VIDEODRIVER=offscreen CUBELANE_WINDOW_SIZE=" << shape.width << 'x'
                << shape.height << " '" << CUBELANE_BINARY << "' --seed 3 --data-dir '"
                << (dir_ / "data").string() << "' --script '" << scriptFile.string()
                << "' --screenshot '" << png.string() << "' >/dev/null 2>'" << log.string() << "'";
        Shot shot;
        const int status = std::system(command.str().c_str());
        shot.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        shot.log = text.str();
        std::smatch match;
        if (std::regex_search(shot.log, match, std::regex("last frame (\\d+) draw calls"))) {
            shot.drawCalls = std::stoi(match[1]);
        }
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
}

TEST_P(ScreenshotTest, LaunchedCubeInFlight) {
    const Shot shot = Run("flight", "wait 4\nlaunch 0\nframes 12\n");
    if (NoWindow(shot)) {
        GTEST_SKIP() << "no GL window here";
    }
    ExpectShotOfShape(shot);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenshotTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

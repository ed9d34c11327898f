#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenRun.h"
#include "tests/screens/FullLaneRecord.h"

// The UI on every screen shape, found on the screenshots where `ui` says it lies.
namespace {

using Json = nlohmann::json;
using screens::RunResult;
using screens::Shape;

/// Phone shapes, a tablet and a square desktop window (window points).
constexpr Shape kUiShapes[] = {
    {"9x16", 270, 480}, {"9x20", 270, 600}, {"3x4", 360, 480}, {"1x1", 400, 400}};

/// A rectangle of the screenshot in pixels.
struct Box {
    int x0, y0, x1, y1;
    int CentreX() const { return (x0 + x1) / 2; }
    int CentreY() const { return (y0 + y1) / 2; }
    bool Holds(const Box& o) const {
        return o.x0 >= x0 - 1 && o.y0 >= y0 - 1 && o.x1 <= x1 + 1 && o.y1 <= y1 + 1;
    }
};

float Luminance(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
/// The contrast ratio of two luminances, as the web's accessibility rules count it.
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

template <typename Pick>
float Share(const engine::Image& image, const Box& box, Pick pick) {
    int hits = 0;
    int all = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, image.height); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, image.width); ++x) {
            hits += pick(image.At(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0f : static_cast<float>(hits) / static_cast<float>(all);
}

bool White(const engine::Color& c) {
    return std::min({c.r, c.g, c.b}) > 0.9f;
}
bool CloseRed(const engine::Color& c) {
    return c.r > 0.7f && c.g < 0.4f && c.b < 0.4f;
}
/// The score's own white (the snow of the winter theme is a bluish white below it).
bool PureWhite(const engine::Color& c) {
    return std::min({c.r, c.g, c.b}) > 0.97f;
}
/// The navy of the settings panel.
bool Navy(const engine::Color& c) {
    return Luminance(c) < 0.35f && c.b > c.r + 0.1f;
}
/// The dark navy of the game-over panel.
bool PanelDark(const engine::Color& c) {
    return Luminance(c) < 0.22f && c.b > c.r + 0.04f;
}

/// The lines the game printed, each parsed; `ui` lines by their path.
class Printed {
public:
    explicit Printed(const std::string& output) {
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            Json parsed = Json::parse(line, nullptr, false);
            if (!parsed.is_discarded()) {
                lines_.push_back(std::move(parsed));
            }
        }
    }
    /// The `ui` line of that path; null when the run printed none.
    const Json& Ui(const std::string& path) const {
        for (const Json& line : lines_) {
            if (line.is_object() && line.value("path", "") == path) {
                return line;
            }
        }
        return null_;
    }
    Box Pixels(const std::string& path) const {
        const Json& p = Ui(path).at("pixels");
        const auto at = [&](int i) { return p.at(i).get<double>(); };
        return {static_cast<int>(std::floor(at(0))), static_cast<int>(std::floor(at(1))),
                static_cast<int>(std::ceil(at(0) + at(2))),
                static_cast<int>(std::ceil(at(1) + at(3)))};
    }
    const Json& State() const {
        for (const Json& line : lines_) {
            if (line.is_object() && line.contains("screen")) {
                return line;
            }
        }
        return null_;
    }

private:
    std::vector<Json> lines_;
    Json null_;
};

/// A word of Latin letters (two or more in a row).
bool HasLatinWord(const std::string& text) {
    int run = 0;
    for (const char c : text + ' ') {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && run >= 2) {
            return true;
        }
        run = letter ? run + 1 : 0;
    }
    return false;
}

/// A record of a game under way, in the language (0 English, 1 Chinese) and the theme.
std::string GamePrefs(int language, int skin) {
    return R"({"PlayerPrefs_Persist_Data_SaveData": "{\"isFirstLogin\": false, )"
           R"(\"localization\": )" +
           std::to_string(language) + R"(, \"skinId\": )" + std::to_string(skin) +
           R"(, \"unLockSkinFlag\": 31, \"bestScore\": 4096}"})";
}

class UiLayoutScreenTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (screens::kUnderThreadSanitizer) {
            GTEST_SKIP() << screens::kThreadSanitizerSkip;
        }
    }

    RunResult Run(const std::string& name, const std::string& script, const std::string& prefs) {
        screens::RunRequest request;
        request.name = name;
        request.script = script;
        request.prefs = prefs;
        return screens::RunGame(dir_.path(), request, GetParam());
    }

    screens::ScratchDir dir_{"cubelane-ui-screens"};
};

#define EXPECT_RUN_WITH_WINDOW(shot)             \
    if ((shot).NoWindow()) {                     \
        GTEST_SKIP() << "no GL window here";     \
    }                                            \
    ASSERT_EQ((shot).exitCode, 0) << (shot).log; \
    ASSERT_GT((shot).image.width, 0) << "no screenshot\n" << (shot).log

// The root keeps the design width in the middle of any screen: the score and the settings
// pop-up stand in the middle, the dimmer reaches the screen's edges, and the Chinese pop-up has
// no English title or button.
TEST_P(UiLayoutScreenTest, HudAndPopUpCentredOnEveryShape) {
    const RunResult shot = Run("centred",
                               "waitfor ready 6\nclick MainWindow/btnSetting\n"
                               "waitfor window SettingWindow 5\nframes 30\n"
                               "ui MainWindow/ScoreInfo/score\nui SettingWindow/panel\n"
                               "ui SettingWindow/title\nui SettingWindow/btn_confirm/title\ndump\n",
                               GamePrefs(1, 1));
    EXPECT_RUN_WITH_WINDOW(shot);
    const engine::Image& image = shot.image;
    const Printed printed(shot.output);
    const Json& screen = printed.State().at("screen");
    EXPECT_EQ(screen.at("width"), image.width);
    EXPECT_EQ(screen.at("height"), image.height);
    const double scale = screen.at("root").at(2).get<double>();
    EXPECT_NEAR(scale * 1080.0, std::min(image.width, image.height * 1080 / 1920), 1.0)
        << "the design width fills the screen's width or its 9:16 column";

    const Box score = printed.Pixels("MainWindow/ScoreInfo/score");
    const Box panel = printed.Pixels("SettingWindow/panel");
    std::printf("[ screens  ] %s: score at %d, panel %d..%d x %d..%d\n", GetParam().name,
                score.CentreX(), panel.x0, panel.x1, panel.y0, panel.y1);
    EXPECT_NEAR(score.CentreX(), image.width / 2, 2) << "the score off centre";
    EXPECT_NEAR(panel.CentreX(), image.width / 2, 2) << "the pop-up off centre";
    EXPECT_NEAR(panel.CentreY(), image.height / 2, image.height * 0.03) << "the pop-up off middle";
    const Box inside{panel.x0 + 2, panel.y0 + 2, panel.x0 + 6, panel.y1 - 2};
    EXPECT_GT(Share(image, inside, Navy), 0.8f) << "the panel's left margin is drawn there";
    // Beside the root on a wide screen, and at the edges of any: the lit grass is dimmed there
    // like everywhere else.
    const auto lit = [](const engine::Color& c) { return Luminance(c) > 0.55f; };
    const Box left{0, 0, std::max(2, image.width / 50), image.height};
    const Box right{image.width - std::max(2, image.width / 50), 0, image.width, image.height};
    for (const Box& edge : {left, right}) {
        EXPECT_LT(Share(image, edge, lit), 0.05f) << "the edge of the screen is not dimmed";
    }
    for (const char* path : {"SettingWindow/title", "SettingWindow/btn_confirm/title"}) {
        const Json& element = printed.Ui(path);
        const std::string shown =
            element.at("title").get<std::string>() + element.at("text").get<std::string>();
        EXPECT_FALSE(shown.empty()) << path;
        EXPECT_FALSE(HasLatinWord(shown)) << path << " shows \"" << shown << "\" in Chinese";
    }
}

// Over a full lane the score and the best sit on the window's own dark panel, the play hint is
// gone, and the buttons stand in the middle.
TEST_P(UiLayoutScreenTest, GameOverScoresOnAPanelOverAFullLane) {
    const RunResult shot = Run("gameover-panel",
                               "waitfor window GameOverWindow 10\nframes 60\n"
                               "ui GameOverWindow/panel\nui GameOverWindow/your\n"
                               "ui GameOverWindow/best\nui GameOverWindow/btnContinue\n"
                               "ui MainWindow/OperateTips\n",
                               cl::screens::FullLanePrefs());
    EXPECT_RUN_WITH_WINDOW(shot);
    const engine::Image& image = shot.image;
    const Printed printed(shot.output);
    const Box panel = printed.Pixels("GameOverWindow/panel");
    for (const char* path : {"GameOverWindow/your", "GameOverWindow/best"}) {
        const Box text = printed.Pixels(path);
        EXPECT_TRUE(panel.Holds(text)) << path << " outside the panel";
        // Around the white digits only the panel shows, no cube of the lane behind.
        const float dark = Share(image, text, PanelDark);
        const float white = Share(image, text, White);
        std::printf("[ screens  ] %s: %s panel %.2f, text %.2f\n", GetParam().name, path, dark,
                    white);
        EXPECT_GT(dark + white, 0.85f) << path << ": the lane shows through behind the text";
        EXPECT_GT(white, 0.03f) << path << ": no text";
    }
    EXPECT_NEAR(printed.Pixels("GameOverWindow/btnContinue").CentreX(), image.width / 2, 2);
    EXPECT_FALSE(printed.Ui("MainWindow/OperateTips").at("visible").get<bool>())
        << "the play hint shows through the game-over window";
}

// Reward buttons carry a drawn video camera and close buttons a drawn cross, not a plain disc
// or a box with a letter.
TEST_P(UiLayoutScreenTest, RewardAndCloseButtonsShowDrawnIcons) {
    const RunResult shot = Run("icons",
                               "waitfor ready 6\nclick MainWindow/Bomb/btn_add\n"
                               "waitfor window FreePropsWindow 5\nframes 30\n"
                               "ui FreePropsWindow/btnGetItem/adIcon\nui FreePropsWindow/close\n",
                               GamePrefs(0, 1));
    EXPECT_RUN_WITH_WINDOW(shot);
    const engine::Image& image = shot.image;
    const Printed printed(shot.output);
    // A disc fills 79% of its square; the camera about 40%.
    const float camera = Share(image, printed.Pixels("FreePropsWindow/btnGetItem/adIcon"), White);
    const Box close = printed.Pixels("FreePropsWindow/close");
    const float red = Share(image, close, CloseRed);
    const float cross = Share(image, close, White);
    std::printf("[ screens  ] %s: camera %.2f, close red %.2f white %.2f\n", GetParam().name,
                camera, red, cross);
    EXPECT_GT(camera, 0.2f) << "the ad icon is missing";
    EXPECT_LT(camera, 0.6f) << "the ad icon is a plain disc";
    EXPECT_GT(red, 0.25f) << "the close button's red disc";
    EXPECT_GT(cross, 0.05f) << "the cross on the close button";
}

INSTANTIATE_TEST_SUITE_P(UiShapes, UiLayoutScreenTest, ::testing::ValuesIn(kUiShapes),
                         [](const auto& info) { return std::string(info.param.name); });

/// One of the five themes, by its skin id.
class HudThemeScreenTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (screens::kUnderThreadSanitizer) {
            GTEST_SKIP() << screens::kThreadSanitizerSkip;
        }
    }
    screens::ScratchDir dir_{"cubelane-hud-screens"};
};

/// The contrast a text shows against what surrounds its strokes: for each pixel of the text's
/// fill in `box`, the darkest pixel within two pixels that is not fill; the 30th percentile of
/// those contrasts (most of the strokes are set off by at least that much).
template <typename Fill>
float StrokeContrast(const engine::Image& image, const Box& box, Fill fill, int* strokes) {
    std::vector<float> contrasts;
    for (int y = std::max(box.y0, 2); y < std::min(box.y1, image.height - 2); ++y) {
        for (int x = std::max(box.x0, 2); x < std::min(box.x1, image.width - 2); ++x) {
            const engine::Color centre = image.At(x, y);
            if (!fill(centre)) {
                continue;
            }
            float darkest = 2.0f;
            bool edge = false;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const engine::Color near = image.At(x + dx, y + dy);
                    if (!fill(near)) {
                        edge = true;
                        darkest = std::min(darkest, Luminance(near));
                    }
                }
            }
            if (edge) {
                contrasts.push_back(Contrast(Luminance(centre), darkest));
            }
        }
    }
    *strokes = static_cast<int>(contrasts.size());
    if (contrasts.empty()) {
        return 0.0f;
    }
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts[contrasts.size() * 3 / 10];
}

// The white score and the gold best read on every theme, the snowy one included.
TEST_P(HudThemeScreenTest, ScoreAndBestStandOutFromTheScenery) {
    const int skin = GetParam();
    screens::RunRequest request;
    request.name = "hud-" + std::to_string(skin);
    request.script =
        "waitfor ready 6\nframes 10\nui MainWindow/ScoreInfo/score\n"
        "ui MainWindow/ScoreInfo/bestScore\n";
    request.prefs = GamePrefs(0, skin);
    const RunResult shot = screens::RunGame(dir_.path(), request, {"9x16", 360, 640});
    EXPECT_RUN_WITH_WINDOW(shot);
    const Printed printed(shot.output);
    const auto gold = [](const engine::Color& c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.5f; };
    int scoreStrokes = 0;
    int bestStrokes = 0;
    const float score = StrokeContrast(shot.image, printed.Pixels("MainWindow/ScoreInfo/score"),
                                       PureWhite, &scoreStrokes);
    const float best = StrokeContrast(shot.image, printed.Pixels("MainWindow/ScoreInfo/bestScore"),
                                      gold, &bestStrokes);
    std::printf("[ screens  ] theme %d: score %.1f:1 (%d), best %.1f:1 (%d)\n", skin, score,
                scoreStrokes, best, bestStrokes);
    EXPECT_GT(scoreStrokes, 20) << "the score is not drawn";
    EXPECT_GT(bestStrokes, 20) << "the best score is not drawn";
    EXPECT_GE(score, 3.0f) << "the score blends into theme " << skin;
    EXPECT_GE(best, 3.0f) << "the best score blends into theme " << skin;
}

INSTANTIATE_TEST_SUITE_P(Themes, HudThemeScreenTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "skin" + std::to_string(info.param); });

}  // namespace

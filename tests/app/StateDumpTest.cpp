/*
 * Checks the JSON text that StateDump writes for a game's state, for a list of SDK calls and for
 * one UI element. The state tests share a fixture that fills a FakeGame with known values, then
 * compare either the raw text, for layout and number format, or the parsed result, for order and
 * values. The events and UI tests build their input by hand and compare the whole line, so a
 * change of member order or spacing fails them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "tests/app/FakeGame.h"

namespace cl::app {
namespace {

using Json = nlohmann::ordered_json;
using Keys = std::vector<std::string>;

// Returns the member names in the order the text had them. This works only because Json is
// ordered_json; the default nlohmann::json sorts its keys, and every order check would then
// compare alphabetical lists.
Keys KeysOf(const Json& object) {
    Keys keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

class StateDumpTest : public ::testing::Test {
protected:
    test::FakeGame game;

    // Each test starts from this state and may change it before dumping. The cube's velocity is
    // left unset so that its default shows up in the output.
    void SetUp() override {
        game.frames = 1234;
        game.windows = {"MainWindow", "SettingWindow"};
        // 0.1f has no exact binary form and widens to about 0.100000001 as a double, so it reveals
        // a dump that prints floats at double precision.
        game.held = HeldItem{"Bomb", 0, {0.1f, 1.0f, -4.5f}};
        CubeState cube;
        cube.name = "17";
        cube.number = 8;
        cube.pos = {-1.25f, 0.5f, 3.3f};
        cube.rot = {0.0f, 90.0f, 0.0f};
        cube.lying = true;
        game.cubes = {cube};
        // Too large for 32 bits, so a narrowed time would not come back equal.
        game.serverTime = 1766444400000;
        // The record is held as JSON text but must appear in the dump as a nested object, not as a
        // quoted string; the tests read record.score straight from it.
        game.record = R"({"isFirstLogin":false,"score":36,"cubeMatrixData":[{"num":2}]})";
    }
};

TEST_F(StateDumpTest, MembersInContractOrder) {
    const Json state = Json::parse(StateDump::State(game));
    // Comparing vectors checks names, order and completeness together: an added, missing or moved
    // member fails.
    EXPECT_EQ(KeysOf(state), (Keys{"frame", "time", "windows", "physics", "flags", "held", "cubes",
                                   "record", "serverTime", "screen"}));
    EXPECT_EQ(KeysOf(state["flags"]),
              (Keys{"IsCreatingCubeMatrix", "IsFirstShotCube", "IsUsingMagent", "IsInit",
                    "isPlayingBornAnim", "IsGuiding"}));
    EXPECT_EQ(KeysOf(state["held"]), (Keys{"type", "number", "pos"}));
    EXPECT_EQ(KeysOf(state["cubes"][0]), (Keys{"name", "number", "pos", "vel", "rot", "lying",
                                               "merging", "controlling", "kinematic"}));
    EXPECT_EQ(KeysOf(state["screen"]), (Keys{"width", "height", "root"}));
    // The record keeps the store's own member order, not an alphabetical one.
    EXPECT_EQ(KeysOf(state["record"]), (Keys{"isFirstLogin", "score", "cubeMatrixData"}));
}

TEST_F(StateDumpTest, ValuesOnOneLineWithShortFloats) {
    const std::string text = StateDump::State(game);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // These searches run on the raw text because parsing would hide the format. Whole values keep
    // their ".0", as in 1.0, and 0.1f prints as 0.1.
    EXPECT_NE(text.find(R"("held":{"type":"Bomb","number":0,"pos":[0.1,1.0,-4.5]})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("pos":[-1.25,0.5,3.3],"vel":[0.0,0.0,0.0],"rot":[0.0,90.0,0.0],)"
                        R"("lying":true)"),
              std::string::npos)
        << text;
    const Json state = Json::parse(text);
    EXPECT_EQ(state["frame"], 1234);
    // 1234 frames at 60 a second are 20.5666... seconds, expected here rounded to six decimals.
    EXPECT_DOUBLE_EQ(state["time"].get<double>(), 20.566667);
    EXPECT_EQ(state["windows"], Json::array({"MainWindow", "SettingWindow"}));
    EXPECT_EQ(state["record"]["score"], 36);
    EXPECT_EQ(state["serverTime"], 1766444400000);
}

// With nothing held the value is null, and with no cubes the list is an empty array.
TEST_F(StateDumpTest, NothingHeldIsNull) {
    game.held.reset();
    game.cubes.clear();
    const Json state = Json::parse(StateDump::State(game));
    EXPECT_TRUE(state["held"].is_null());
    EXPECT_EQ(state["cubes"], Json::array());
}

// The arguments cover text, a whole number, a bool and none at all. Each must keep its JSON type,
// so 2 and false appear without quotes, and a call without arguments still gets an empty "args"
// array.
TEST(StateDumpEventsTest, LineFormat) {
    const std::vector<SdkCall> calls{
        {"Statics512", {std::string("c_emission"), std::string("eb_key1,1#shoot_number,1#")}},
        {"ShowAd", {std::int64_t{2}, std::string("ext_key1,fl_2#")}},
        {"SetBannerVisible", {false}},
        {"OnGameEnter", {}},
    };
    EXPECT_EQ(
        StateDump::Events(calls),
        R"([{"method":"Statics512","args":["c_emission","eb_key1,1#shoot_number,1#"]},)"
        R"({"method":"ShowAd","args":[2,"ext_key1,fl_2#"]},)"
        R"({"method":"SetBannerVisible","args":[false]},{"method":"OnGameEnter","args":[]}])");
    EXPECT_EQ(StateDump::Events({}), "[]");
}

TEST(StateDumpUiTest, LineFormatWithControllersInOrder) {
    UiElement element;
    element.visible = true;
    element.title = "No, thanks";
    element.enabled = true;
    element.touchable = true;
    // "sound" before "music" is not alphabetical, so sorted controllers would fail the comparison.
    element.controllers = {{"sound", "on"}, {"music", "off"}};
    // rect and pixels get different numbers, so a mix-up of the two is visible.
    element.rect = {40, 70, 130, 130};
    element.pixels = {110, 35, 65, 65};
    std::string error;
    const auto path = UiPath::Parse("GameOverWindow/@No, thanks", &error);
    // Stops before the path is dereferenced below, and prints the parser's reason.
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(
        StateDump::Ui(*path, element),
        R"({"path":"GameOverWindow/@No, thanks","visible":true,"text":"","title":"No, thanks",)"
        R"("enabled":true,"touchable":true,"controllers":{"sound":"on","music":"off"},)"
        R"("rect":[40.0,70.0,130.0,130.0],"pixels":[110.0,35.0,65.0,65.0]})");
}

}  // namespace
}  // namespace cl::app

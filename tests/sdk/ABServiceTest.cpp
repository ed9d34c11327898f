/*
 * Checks how remote experiment content turns into the values `ABService` returns. One fixture
 * feeds content through the simulated Android layer, the other through a JSON file named in the
 * SDK options, and both read the result back through the service's static getters. Content that is
 * missing, malformed or out of range has to give the switch's default. The last test calls the
 * JSON reader directly with deeply nested text.
 */
#include "sdk/ABService.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "SdkFixture.h"
#include "sdk/AbValueReader.h"

namespace {

using Vyx::ABService;

class ABServiceTest : public sdktest::SdkFixture {
protected:
    // Starts the Android side on the first call only, so a test can call this repeatedly and
    // change the content under a running SDK. Both experiments are overwritten each time; leaving
    // out `rateSwitch` clears the rating content set by an earlier call.
    void Serve(const std::string& funSwitch, const std::string& rateSwitch = "") {
        if (!started_) {
            started_ = true;
            StartAndroid();
        }
        simulator_->SetAbContent(ABService::FUN_SWITCH, funSwitch);
        simulator_->SetAbContent(ABService::FUN_RATE_SWITCH, rateSwitch);
    }

    bool started_ = false;
};

TEST_F(ABServiceTest, WithoutRemoteContentEverySwitchHasItsDefault) {
    StartDefault();
    EXPECT_EQ(ABService::GetDefaultSkin(), 1);
    EXPECT_EQ(ABService::GetGameDifficulty(), 2);
    EXPECT_EQ(ABService::GetPropsGuide(), 3);
    EXPECT_EQ(ABService::GetReward128_256(), 1);
    EXPECT_FALSE(ABService::EvaluateSwitch());
}

TEST_F(ABServiceTest, EachSwitchTakesValidValuesAndFallsBackOtherwise) {
    struct Case {
        const char* content;
        std::function<int()> read;
        int expected;
    };
    // The expected value differs from the default wherever the content is valid, so a getter that
    // ignored its content would fail. 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, a
    // valid difficulty, so expecting 2 shows that it is rejected and not wrapped.
    const Case cases[] = {
        {R"({"game_difficulty":3})", ABService::GetGameDifficulty, 3},
        {R"({"game_difficulty":"3"})", ABService::GetGameDifficulty, 3},
        {R"({"game_difficulty":" 1 "})", ABService::GetGameDifficulty, 1},
        {R"({"game_difficulty":4})", ABService::GetGameDifficulty, 2},
        {R"({"game_difficulty":0})", ABService::GetGameDifficulty, 2},
        {R"({"game_difficulty":-1})", ABService::GetGameDifficulty, 2},
        {R"({"game_difficulty":"abc"})", ABService::GetGameDifficulty, 2},
        {R"({"game_difficulty":null})", ABService::GetGameDifficulty, 2},
        {R"({"game_difficulty":""})", ABService::GetGameDifficulty, 2},
        {R"({"game_difficulty":2.5})", ABService::GetGameDifficulty, 2},
        {R"({"game_difficulty":1.0})", ABService::GetGameDifficulty, 1},
        {R"({"game_difficulty":[3]})", ABService::GetGameDifficulty, 2},
        {R"({"game_difficulty":4294967297})", ABService::GetGameDifficulty, 2},
        {R"({"other":3})", ABService::GetGameDifficulty, 2},
        {R"({"default_scene":5})", ABService::GetDefaultSkin, 5},
        {R"({"default_scene":6})", ABService::GetDefaultSkin, 1},
        {R"({"props_guide":1})", ABService::GetPropsGuide, 1},
        {R"({"props_guide":4})", ABService::GetPropsGuide, 3},
        {R"({"reward_128_256":3})", ABService::GetReward128_256, 3},
        {R"({"reward_128_256":0})", ABService::GetReward128_256, 1},
        {R"({"game_difficulty":3)", ABService::GetGameDifficulty, 2},     // does not parse
        {R"([{"game_difficulty":3}])", ABService::GetGameDifficulty, 2},  // not an object
        {R"("3")", ABService::GetGameDifficulty, 2},
    };
    for (const auto& c : cases) {
        Serve(c.content);
        EXPECT_EQ(c.read(), c.expected) << c.content;
    }
}

// A switch value of 2 is as much off as 0 or a missing key; the string "1" counts as one.
TEST_F(ABServiceTest, TheRatingPromptIsOnOnlyForOne) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"fun_rate_switch":1})", true},  {R"({"fun_rate_switch":"1"})", true},
        {R"({"fun_rate_switch":2})", false}, {R"({"fun_rate_switch":0})", false},
        {R"({"other":1})", false},           {"", false},
    };
    for (const auto& [content, on] : cases) {
        Serve("", content);
        EXPECT_EQ(ABService::EvaluateSwitch(), on) << content;
    }
}

// Guards against a getter that caches its first answer: both reads happen in the same SDK session,
// with only the content changed between them.
TEST_F(ABServiceTest, ANewRemoteValueTakesEffectAtTheNextRead) {
    Serve(R"({"game_difficulty":1})");
    EXPECT_EQ(ABService::GetGameDifficulty(), 1);
    Serve(R"({"game_difficulty":3})");
    EXPECT_EQ(ABService::GetGameDifficulty(), 3);
}

class RemoteConfigFileTest : public sdktest::SdkFixture {
protected:
    // Writes `text` to a new temporary file and returns its path, which is remembered for removal
    // in `TearDown`. The counter separates several files within one test. The stream is a
    // temporary, so the file is flushed and closed before the path is handed out.
    std::string Write(const std::string& text) {
        // ctest runs each test in a process of its own, side by side: the pid keeps them apart.
        const auto path = std::filesystem::temp_directory_path() /
                          ("cubelane-remote-" + std::to_string(::getpid()) + "-" +
                           std::to_string(++files_) + ".json");
        std::ofstream(path) << text;
        written_.push_back(path);
        return path.string();
    }
    void TearDown() override {
        for (const auto& path : written_) {
            std::filesystem::remove(path);
        }
        SdkFixture::TearDown();
    }

    int files_ = 0;
    std::vector<std::filesystem::path> written_;
};

TEST_F(RemoteConfigFileTest, TheOfflineProxyServesExperimentsFromTheFile) {
    Sdk::SdkOptions options;
    // The outer keys name experiments and the inner ones switches, which is why `fun_rate_switch`
    // appears at both levels.
    options.remoteConfigFile = Write(
        R"({"fun_switch":{"game_difficulty":3,"default_scene":"4"},"fun_rate_switch":{"fun_rate_switch":1}})");
    StartDefault(options);
    EXPECT_EQ(ABService::GetGameDifficulty(), 3);
    EXPECT_EQ(ABService::GetDefaultSkin(), 4);
    EXPECT_TRUE(ABService::EvaluateSwitch());
    // An experiment's inner object comes back as JSON text, the same form the getters parse; an
    // experiment the file does not name gives an empty string.
    EXPECT_EQ(Sdk::SdkMgr::Instance().GetAbContent("fun_rate_switch"), R"({"fun_rate_switch":1})");
    EXPECT_EQ(Sdk::SdkMgr::Instance().GetAbContent("unknown"), "");
}

TEST_F(RemoteConfigFileTest, AMissingOrBrokenFileIsLoggedAndGivesTheDefaults) {
    // The second entry lacks its outer closing brace, and the third is valid JSON but an array at
    // the top level. The last one is balanced and sets difficulty 3 before the deep part, so
    // reading 2 shows that the whole file is dropped, not just the nested value.
    const std::string files[] = {
        "/nonexistent/cubelane-remote.json",
        Write(R"({"fun_switch":{"game_difficulty":3})"),
        Write(R"([1,2])"),
        "/dev/zero",  // would never end
        Write(R"({"fun_switch":{"game_difficulty":3,"deep":)" + std::string(100000, '[') +
              std::string(100000, ']') + "}}"),
    };
    for (const auto& file : files) {
        // A new capture for each file, so an error logged for an earlier one cannot satisfy this
        // check.
        engine::LogCapture log;
        Sdk::SdkOptions options;
        options.remoteConfigFile = file;
        StartDefault(options);
        EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error, "SdkManager_Game--remote config"))
            << file;
        EXPECT_EQ(ABService::GetGameDifficulty(), 2) << file;
        // The SDK manager is a single shared instance; without the reset the next file would meet
        // the state left by this one.
        Sdk::SdkMgr::ResetForTests();
    }
}

// Unlike a file that does not parse, one bad entry costs only itself: the error is logged,
// `fun_switch` reads as empty, and the rating switch beside it still works.
TEST_F(RemoteConfigFileTest, AnExperimentThatIsNotAnObjectIsLeftOutAndTheRestKept) {
    engine::LogCapture log;
    Sdk::SdkOptions options;
    options.remoteConfigFile = Write(R"({"fun_switch":3,"fun_rate_switch":{"fun_rate_switch":1}})");
    StartDefault(options);
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error, "SdkManager_Game--remote config"));
    EXPECT_EQ(Sdk::SdkMgr::Instance().GetAbContent("fun_switch"), "");
    EXPECT_TRUE(ABService::EvaluateSwitch());
}

}  // namespace

namespace {

// The native layer may hand over any text: one nested too deep reads as no value, never
// exhausts the stack.
TEST(AbValueReaderTest, ContentNestedPastTheLimitReadsAsNoValue) {
    // The text is well formed, with 100000 brackets opened and closed, so depth alone is the
    // reason to refuse it. Key "b" stands after the deep value and is lost too, because the
    // refusal covers the whole text.
    const std::string deep =
        R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"b":1})";
    EXPECT_EQ(Sdk::AbValueReader::Read<std::string>(deep, "a"), std::nullopt);
    EXPECT_EQ(Sdk::AbValueReader::Read<int>(deep, "b"), std::nullopt);
    // Ordinary nesting next to the wanted key does no harm, so the limit does not simply forbid
    // arrays.
    EXPECT_EQ(Sdk::AbValueReader::Read<int>(R"({"a":[[1]],"b":1})", "b"), 1);
}

}  // namespace

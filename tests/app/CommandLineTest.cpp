/*
 * Feeds argument lists and a made-up environment to CommandLine::Parse and checks what comes back:
 * either filled options, or no options with an exit code and a message. Refused input gives exit
 * code 2 and names the flag at fault, while help and version give 0. The environment is passed in
 * as a lookup function, so the default data folder does not depend on the machine. Real files come
 * in just for the remote config, which is read and checked during parsing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "app/CommandLine.h"

namespace cl::app {
namespace {

using Environment = std::map<std::string, std::string>;

// The default environment has a HOME so that tests about other flags do not fail for want of a
// data folder. The lambda owns a copy of the map.
CommandLine::Result Parse(const std::vector<std::string>& args,
                          Environment env = {{"HOME", "/home/p"}}) {
    return CommandLine::Parse(args, [env](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        // An absent variable is nullopt, which keeps it apart from one that is set but empty.
        return it != env.end() ? std::optional(it->second) : std::nullopt;
    });
}

// One refused command line; message is a fragment that the full text must contain, not the whole
// of it.
struct BadFlags {
    std::vector<std::string> args;
    const char* message;
};

class CommandLineBadTest : public ::testing::TestWithParam<BadFlags> {};

TEST_P(CommandLineBadTest, ExitsWithTwoAndSaysWhy) {
    const auto result = Parse(GetParam().args);
    // The options must be empty, so a caller cannot start a game from a half-read command line.
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.message.find(GetParam().message), std::string::npos) << result.message;
}

// Seeds are tested at the edge: 4294967296 is one past the largest 32-bit value, which
// ReadsEveryFlag accepts. A repeated seed is refused even with good values, while a repeated log
// level is allowed, though its last value must still be valid.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineBadTest,
    ::testing::Values(
        BadFlags{{"--bogus"}, "--bogus"}, BadFlags{{"--seed"}, "--seed"},
        BadFlags{{"--seed", "-3"}, "--seed: '-3' is not a whole number"},
        BadFlags{{"--seed", "4294967296"}, "--seed: '4294967296'"},
        BadFlags{{"--seed", "12abc"}, "--seed: '12abc'"},
        BadFlags{{"--network-time", "soon"}, "--network-time: 'soon'"},
        BadFlags{{"--network-time", "-5"}, "--network-time: '-5'"},
        BadFlags{{"--platform", "ios"}, "--platform: 'ios' is not one of default, android-sim"},
        BadFlags{{"--log-level", "debug"}, "--log-level: 'debug'"},
        BadFlags{{"--autoplay", "0"}, "--autoplay: '0'"},
        BadFlags{{"--headless", "--screenshot", "a.png"}, "--screenshot: a headless run"},
        BadFlags{{"--autoplay", "5", "--screenshot", "a.png"}, "--screenshot: --autoplay"},
        BadFlags{{"--headless", "--record", "a.png"}, "--record: a headless run"},
        BadFlags{{"--autoplay", "5", "--record", "a.png"}, "--record: --autoplay"},
        BadFlags{{"--remote-config", "/no/such.json"},
                 "--remote-config: cannot read /no/such.json"},
        // Read whole, a device never ends and a pipe blocks: refused before reading.
        BadFlags{{"--remote-config", "/dev/zero"}, "--remote-config: /dev/zero is not a regular"},
        BadFlags{{"--remote-config", "/tmp"}, "--remote-config: /tmp is a folder"},
        BadFlags{{"--seed", "1", "--seed", "2"}, "--seed is given 2 times; give it once"},
        BadFlags{{"--log-level", "warning", "--log-level", "loud"},
                 "--log-level: 'loud' is not one of info, warning, error"},
        BadFlags{{"--script", ""}, "--script: the file name is empty"},
        BadFlags{{"--data-dir", ""}, "--data-dir: the folder name is empty"},
        BadFlags{{"stray"}, "stray"}));

TEST(CommandLineTest, ReadsEveryFlag) {
    const auto result = Parse({"--headless", "--data-dir", "/d", "--seed", "4294967295", "--script",
                               "-", "--network-time", "1766444400000", "--platform", "android-sim",
                               "--log-level", "error", "--autoplay", "50"});
    ASSERT_TRUE(result.options) << result.message;
    const LaunchOptions& o = *result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.networkTimeMs, 1766444400000);
    // A time was given, so the clock is known; this flag is kept for the word "none".
    EXPECT_FALSE(o.networkTimeUnknown);
    EXPECT_EQ(o.platform, SdkPlatform::AndroidSim);
    EXPECT_EQ(o.logLevel, engine::LogLevel::Error);
    EXPECT_EQ(o.autoplay, 50);
}

TEST(CommandLineTest, DefaultsAndUnknownNetworkTime) {
    // The word "none" leaves networkTimeMs empty and sets networkTimeUnknown. Leaving the flag out
    // also gives no time, so the second field is what tells the two apart.
    const auto result = Parse({"--network-time", "none"});
    ASSERT_TRUE(result.options);
    EXPECT_FALSE(result.options->headless);
    EXPECT_FALSE(result.options->seed);
    EXPECT_FALSE(result.options->networkTimeMs);
    EXPECT_TRUE(result.options->networkTimeUnknown);
    EXPECT_FALSE(Parse({}).options->networkTimeUnknown);  // no flag: the device clock
    EXPECT_EQ(result.options->platform, SdkPlatform::Default);
    EXPECT_EQ(result.options->logLevel, engine::LogLevel::Info);
    EXPECT_EQ(result.options->dataDir, "/home/p/.local/share/cubelane");
}

TEST(CommandLineTest, DefaultDataFolder) {
    // With both variables set, XDG_DATA_HOME wins over HOME.
    EXPECT_EQ(Parse({}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}).options->dataDir, "/x/cubelane");
    // A relative XDG_DATA_HOME does not count.
    EXPECT_EQ(Parse({}, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}}).options->dataDir,
              "/h/.local/share/cubelane");
    // With neither variable there is no default folder, and the message points to the flag that
    // helps. Given that flag, the environment is not needed.
    const auto none = Parse({}, {});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.message.find("--data-dir"), std::string::npos);
    EXPECT_EQ(Parse({"--data-dir", "/mine"}, {}).options->dataDir, "/mine");
}

TEST(CommandLineTest, HelpAndVersionExitWithZero) {
    const auto help = Parse({"--help"});
    // No options although the exit code is 0: the caller has to go by the options, not the code,
    // to know whether to start.
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--network-time"), std::string::npos);
    const auto version = Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, std::string("cubelane ") + CUBELANE_VERSION + "\n");
}

TEST(CommandLineTest, TheLastLogLevelCounts) {
    // Both values are valid here, so the later one replaces the earlier without an error.
    const auto result = Parse({"--log-level", "warning", "--log-level", "error"});
    ASSERT_TRUE(result.options) << result.message;
    EXPECT_EQ(result.options->logLevel, engine::LogLevel::Error);
}

TEST(CommandLineTest, RemoteConfigMustBeObjectOfObjects) {
    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("cubelane-remote-" + std::to_string(::getpid()) + ".json");
    // Opening truncates the file and the temporary stream closes at once, so the parser sees
    // exactly this text.
    const auto write = [&](const char* text) { std::ofstream(file) << text; };
    write(R"({"exp_a":{"props_guide":1},"exp_b":{}})");
    EXPECT_TRUE(Parse({"--remote-config", file.string()}).options);
    // In turn: an array at the top, a number where an object belongs, broken syntax, and a number
    // beyond the range of a double, which ends near 1.8e308.
    for (const char* bad : {"[1]", "{\"exp\":3}", "{broken", "{\"exp\":{\"a\":1e309}}"}) {
        write(bad);
        EXPECT_EQ(Parse({"--remote-config", file.string()}).exitCode, 2) << bad;
    }
    // Nesting past the limit is refused at parse time, naming the file, never dumped.
    for (const char* open : {"[", "{\"a\":"}) {
        // Starts two levels deep and adds 100000 more without closing them. The text is therefore
        // also incomplete, but the message must name the depth, which shows that parsing stopped
        // at the limit and not at the end.
        std::string deep = "{\"exp\":{\"a\":";
        for (int i = 0; i < 100000; ++i) {
            deep += open;
        }
        write(deep.c_str());
        const auto result = Parse({"--remote-config", file.string()});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.message.find(file.string() + " is nested deeper than 64 levels"),
                  std::string::npos)
            << result.message;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace cl::app

/*
 * Turns the command line of the game into LaunchOptions, or into an exit code with a text to
 * print. Parse lets CLI11 collect the flags as plain texts, refuses certain repeats, then moves
 * the texts into RawFlags. Check converts these one at a time with the small Check functions,
 * which throw BadFlag at the first bad value, so one run reports one mistake. Parse catches both
 * CLI11's errors and BadFlag, and answers either as a Result. The default data folder is worked
 * out beforehand and passed in, because Check itself reads no environment.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "sdk/RemoteConfigFile.h"

namespace cl::app {
namespace {

// Accepts a text only when from_chars consumes all of it: "12x" stops at the x, so ptr differs
// from end and the answer is empty. An empty text, a leading space or plus sign, and a number too
// large for Int fail as well.
template <class Int>
std::optional<Int> ParseInteger(const std::string& text) {
    Int value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

/// Flag texts as given; empty optionals for flags left out.
struct RawFlags {
    std::optional<std::string> dataDir;
    std::optional<std::string> seed;
    std::optional<std::string> script;
    std::optional<std::string> remoteConfig;
    std::optional<std::string> networkTime;
    // Platform and log level are plain strings with defaults, not optionals, so Check always has a
    // text to judge even when the flag is left out.
    std::string platform = "default";
    std::optional<std::string> screenshot;
    std::optional<std::string> recording;
    std::optional<std::string> autoplay;
    std::string logLevel = "info";
};

/// A mistake on the command line: the message is printed and the run ends with 2.
struct BadFlag {
    std::string message;
};

// The unsigned type sets the range: from_chars takes no minus sign for it, so "-1" fails, and
// "4294967296" is out of range.
std::uint32_t CheckSeed(const std::string& text) {
    const auto seed = ParseInteger<std::uint32_t>(text);
    if (!seed) {
        throw BadFlag{"--seed: '" + text + "' is not a whole number from 0 to 4294967295"};
    }
    return *seed;
}

// An empty answer means the word "none" was given, not a mistake; mistakes throw. The caller turns
// that empty answer into networkTimeUnknown.
std::optional<std::int64_t> CheckNetworkTime(const std::string& text) {
    if (text == "none") {
        return std::nullopt;
    }
    const auto ms = ParseInteger<std::int64_t>(text);
    if (!ms || *ms < 0) {
        throw BadFlag{"--network-time: '" + text +
                      "' is neither milliseconds since 1970 (0 or more) nor \"none\""};
    }
    return ms;
}

// Names must match exactly, including case: "Default" is refused.
SdkPlatform CheckPlatform(const std::string& text) {
    if (text == "default") {
        return SdkPlatform::Default;
    }
    if (text == "android-sim") {
        return SdkPlatform::AndroidSim;
    }
    if (text == "android-jvm") {
        return SdkPlatform::AndroidJvm;
    }
    throw BadFlag{"--platform: '" + text + "' is not one of default, android-sim, android-jvm"};
}

engine::LogLevel CheckLogLevel(const std::string& text) {
    if (text == "info") {
        return engine::LogLevel::Info;
    }
    if (text == "warning") {
        return engine::LogLevel::Warning;
    }
    if (text == "error") {
        return engine::LogLevel::Error;
    }
    throw BadFlag{"--log-level: '" + text + "' is not one of info, warning, error"};
}

int CheckAutoplay(const std::string& text) {
    const auto launches = ParseInteger<int>(text);
    // "0" and "-3" are valid integers, so the lower bound needs its own test after parsing.
    if (!launches || *launches < 1) {
        throw BadFlag{"--autoplay: '" + text + "' is not a whole number of launches (1 or more)"};
    }
    return *launches;
}

/// The remote configuration must be a JSON object of experiment name -> object of parameters.
void CheckRemoteConfig(const std::filesystem::path& file) {
    // The check answers a text only when something is wrong with the file; that text goes into the
    // message after the flag name.
    if (const auto bad = Sdk::RemoteConfigFile::Check(file.string())) {
        throw BadFlag{"--remote-config: " + *bad};
    }
}

// Builds the options from the raw texts. The order of the steps decides which mistake is reported
// when there are several: a bad seed is named before a bad platform, for example. The tests for
// flags that exclude each other look only at whether the other flag was given, so they come before
// the autoplay count itself is checked.
LaunchOptions Check(const RawFlags& raw, bool headless, const std::filesystem::path& defaultDir) {
    LaunchOptions options;
    options.headless = headless;
    options.dataDir = raw.dataDir ? std::filesystem::path(*raw.dataDir) : defaultDir;
    // Both sources can be empty: an empty name typed by the user, or a default that could not be
    // found. The message depends on which one it was.
    if (options.dataDir.empty()) {
        throw BadFlag{raw.dataDir ? "--data-dir: the folder name is empty"
                                  : "--data-dir: no default folder (XDG_DATA_HOME and HOME unset)"};
    }
    if (raw.seed) {
        options.seed = CheckSeed(*raw.seed);
    }
    if (raw.script) {
        if (raw.script->empty()) {
            throw BadFlag{"--script: the file name is empty"};
        }
        options.script = *raw.script;
    }
    if (raw.remoteConfig) {
        // The content is checked here so that a bad file stops the run early, but only the path is
        // kept in the options.
        CheckRemoteConfig(*raw.remoteConfig);
        options.remoteConfig = *raw.remoteConfig;
    }
    if (raw.networkTime) {
        options.networkTimeMs = CheckNetworkTime(*raw.networkTime);
        // Keeps "none" apart from a flag left out, since networkTimeMs is empty in both cases.
        // With "0" the optional holds a value, so the time is known and this stays false.
        options.networkTimeUnknown = !options.networkTimeMs;
    }
    options.platform = CheckPlatform(raw.platform);
    if (raw.screenshot) {
        if (headless) {
            throw BadFlag{"--screenshot: a headless run renders nothing; leave out --headless"};
        }
        if (raw.autoplay) {
            throw BadFlag{"--screenshot: --autoplay always plays headless and renders nothing"};
        }
        options.screenshot = *raw.screenshot;
    }
    if (raw.recording) {
        if (headless) {
            throw BadFlag{"--record: a headless run renders nothing; leave out --headless"};
        }
        if (raw.autoplay) {
            throw BadFlag{"--record: --autoplay always plays headless and renders nothing"};
        }
        options.recording = *raw.recording;
    }
    if (raw.autoplay) {
        options.autoplay = CheckAutoplay(*raw.autoplay);
    }
    options.logLevel = CheckLogLevel(raw.logLevel);
    return options;
}

}  // namespace

// With XDG_DATA_HOME=/srv/data the answer is /srv/data/cubelane. With XDG_DATA_HOME=data the
// leading slash is missing, so HOME decides.
std::filesystem::path CommandLine::DefaultDataDir(
    const std::function<std::optional<std::string>(const char*)>& environment) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const auto xdg = environment("XDG_DATA_HOME");
        xdg && !xdg->empty() && xdg->front() == '/') {
        return std::filesystem::path(*xdg) / "cubelane";
    }
    if (const auto home = environment("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / "cubelane";
    }
    // Not an error yet: Check refuses the empty path only if --data-dir was not given either.
    return {};
}

CommandLine::Result CommandLine::Parse(
    const std::vector<std::string>& args,
    const std::function<std::optional<std::string>(const char*)>& environment) {
    CLI::App cli{"Cube Lane, a portrait arcade merge game", "cubelane"};
    cli.set_version_flag("--version", std::string("cubelane ") + CUBELANE_VERSION);
    RawFlags raw;
    bool headless = false;
    std::map<std::string, std::string> texts;
    // CLI11 keeps the returned reference and writes through it during parse. A std::map never
    // moves its entries, so earlier references stay valid while later flags add theirs; a
    // container that relocates its elements would leave them dangling.
    const auto text = [&](const char* flag) -> std::string& { return texts[flag]; };
    // Repeats are judged below, with a message that says what to do.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.add_flag("--headless", headless,
                 "no window, no GPU, no audio device; 1/60 s a frame, screen 1080 x 1920");
    cli.add_option("--data-dir", text("--data-dir"), "folder of the preference store")
        ->type_name("DIR");
    cli.add_option("--seed", text("--seed"), "seed every random source")->type_name("N");
    cli.add_option("--script", text("--script"),
                   "run the script (\"-\" = standard input), then quit")
        ->type_name("FILE");
    cli.add_option("--remote-config", text("--remote-config"),
                   "JSON object: experiment name -> object of parameters")
        ->type_name("FILE");
    cli.add_option("--network-time", text("--network-time"),
                   "network time in ms since 1970-01-01 UTC, or \"none\"")
        ->type_name("MS|none");
    // Bound straight to the raw field, so its default survives when the flag is absent and no copy
    // is needed after parsing.
    cli.add_option("--platform", raw.platform, "default | android-sim | android-jvm")->type_name("NAME");
    cli.add_option("--screenshot", text("--screenshot"),
                   "write the last frame as PNG (not headless)")
        ->type_name("FILE");
    cli.add_option("--record", text("--record"),
                   "write the last 1.5 s as an animated PNG (not headless)")
        ->type_name("FILE");
    cli.add_option("--autoplay", text("--autoplay"), "a built-in player launches N items")
        ->type_name("N");
    cli.add_option("--log-level", raw.logLevel, "info | warning | error (default info)")
        ->type_name("LEVEL");

    // CLI11's vector overload takes arguments from the back, so it needs them in reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out;
        std::ostringstream err;
        // Help and version also arrive as exceptions. For them exit answers 0 and writes their
        // text to out, which becomes the message; other codes are all folded into 2 below.
        const int code = cli.exit(error, out, err);
        if (code == 0) {
            return {std::nullopt, 0, out.str()};
        }
        return {std::nullopt, 2, "cubelane: " + std::string(error.what()) + " (see --help)\n"};
    }
    // A wrapper script may set the log level and its caller set it again: the last one counts.
    for (const char* flag : {"--data-dir", "--seed", "--script", "--remote-config",
                             "--network-time", "--platform", "--screenshot", "--autoplay"}) {
        if (cli.count(flag) > 1) {
            return {std::nullopt, 2,
                    "cubelane: " + std::string(flag) + " is given " +
                        std::to_string(cli.count(flag)) + " times; give it once\n"};
        }
    }
    // Goes by the count and not by the text, because texts holds an empty entry for a flag left
    // out as well.
    const auto given = [&](const char* flag) -> std::optional<std::string> {
        return cli.count(flag) > 0 ? std::optional(texts[flag]) : std::nullopt;
    };
    raw.dataDir = given("--data-dir");
    raw.seed = given("--seed");
    raw.script = given("--script");
    raw.remoteConfig = given("--remote-config");
    raw.networkTime = given("--network-time");
    raw.screenshot = given("--screenshot");
    raw.recording = given("--record");
    raw.autoplay = given("--autoplay");
    try {
        return {Check(raw, headless, DefaultDataDir(environment)), 0, ""};
    } catch (const BadFlag& bad) {
        return {std::nullopt, 2, "cubelane: " + bad.message + "\n"};
    }
}

}  // namespace cl::app

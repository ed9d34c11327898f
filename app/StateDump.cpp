/*
 * Writes game state, a UI element or a list of SDK calls as a single line of JSON. The small
 * helpers each turn one struct into a JSON value, and the three public methods put these together
 * and print the result. Json is the ordered variant of the library's type, so members appear in
 * the order they are written here; moving a row changes the output. Numbers are shortened or
 * rounded on the way, so the text is meant for reading and comparing, not for restoring exact
 * floats.
 */
#include "app/StateDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/FloatText.h"

namespace cl::app {
namespace {

using Json = nlohmann::ordered_json;

/// A float as its shortest text reads ("1.1", not "1.100000023841858"); -0 reads 0.
double Shortest(float value) {
    // Adding 0.0f turns -0 into +0 and leaves other numbers alone. Reading the text back gives the
    // double nearest to the short decimal, which the JSON writer then prints with the same few
    // digits.
    return std::stod(engine::FormatFloat(value + 0.0f));
}

/// Screen measures to a hundredth of a unit: enough to find a pixel, short to read.
double Rounded(double value) {
    // For example 12.3456 becomes 1234.56, rounds to 1235 and reads 12.35.
    return std::round(value * 100.0) / 100.0;
}

Json Vector(const engine::Vector3& v) {
    return Json::array({Shortest(v.x), Shortest(v.y), Shortest(v.z)});
}

// The keys belong to the public format, mixed case included, so renaming a field in C++ must not
// change them.
Json FlagsJson(const FieldFlags& flags) {
    return {
        {"IsCreatingCubeMatrix", flags.IsCreatingCubeMatrix},
        {"IsFirstShotCube", flags.IsFirstShotCube},
        {"IsUsingMagent", flags.IsUsingMagent},
        {"IsInit", flags.IsInit},
        {"isPlayingBornAnim", flags.isPlayingBornAnim},
        {"IsGuiding", flags.IsGuiding},
    };
}

// An empty hand gives JSON null, so the "held" member is present in each dump.
Json HeldJson(const std::optional<HeldItem>& held) {
    if (!held) {
        return nullptr;
    }
    return {{"type", held->type}, {"number", held->number}, {"pos", Vector(held->pos)}};
}

Json CubeJson(const CubeState& cube) {
    return {
        {"name", cube.name},
        {"number", cube.number},
        {"pos", Vector(cube.pos)},
        {"vel", Vector(cube.vel)},
        {"rot", Vector(cube.rot)},
        {"lying", cube.lying},
        {"merging", cube.merging},
        {"controlling", cube.controlling},
        {"kinematic", cube.kinematic},
    };
}

/// The record as the store wrote it; a text that is not JSON is kept as a string so the dump
/// still shows it.
Json RecordJson(const std::string& text) {
    // The last argument turns exceptions off: a failed parse gives a discarded value, which is
    // tested below.
    Json record = Json::parse(text, nullptr, false);
    return record.is_discarded() ? Json(text) : record;
}

Json BoundsJson(const Bounds& b) {
    return Json::array({Rounded(b.x), Rounded(b.y), Rounded(b.width), Rounded(b.height)});
}

// "root" holds x, y and scale in that order. The scale keeps six decimals because two would be too
// coarse: 0.8889 would read 0.89, which is off by about two pixels over 1920 units.
Json ScreenJson(const ScreenPlace& screen) {
    return {{"width", screen.width},
            {"height", screen.height},
            {"root", Json::array({Rounded(screen.rootX), Rounded(screen.rootY),
                                  std::round(screen.scale * 1e6) / 1e6})}};
}

Json ArgumentJson(const SdkCall::Argument& argument) {
    // Each alternative of the variant becomes its own JSON type, so a number is not turned into
    // text. A new alternative must be something Json can be built from.
    return std::visit([](const auto& value) { return Json(value); }, argument);
}

}  // namespace

std::string StateDump::State(const GameView& game) {
    Json cubes = Json::array();
    for (const CubeState& cube : game.Cubes()) {
        cubes.push_back(CubeJson(cube));
    }
    // The library reads this nested list as an object because each row is a pair that begins with
    // a string. A row of another shape would turn the whole value into an array.
    const Json state = {
        {"frame", game.FrameCount()},
        // Microseconds are plenty; more digits only show the sum of float frame times.
        {"time", std::round(game.Time() * 1e6) / 1e6},
        {"windows", game.WindowsOnScreen()},
        {"physics", game.PhysicsRunning()},
        {"flags", FlagsJson(game.Flags())},
        {"held", HeldJson(game.Held())},
        {"cubes", std::move(cubes)},
        {"record", RecordJson(game.RecordJson())},
        {"serverTime", game.ServerTime()},
        {"screen", ScreenJson(game.Screen())},
    };
    // The -1 keeps everything on one line, and `false` leaves non-ASCII letters as they are. With
    // `replace`, broken UTF-8 in a name or text becomes the replacement character; the default
    // handler would throw.
    return state.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string StateDump::Ui(const UiPath& path, const UiElement& element) {
    // Starts as an empty object, so an element without controllers prints {} and not null.
    Json controllers = Json::object();
    for (const auto& [name, page] : element.controllers) {
        controllers[name] = page;
    }
    const Json line = {
        {"path", path.written},
        {"visible", element.visible},
        {"text", element.text},
        {"title", element.title},
        {"enabled", element.enabled},
        {"touchable", element.touchable},
        {"controllers", std::move(controllers)},
        {"rect", BoundsJson(element.rect)},
        {"pixels", BoundsJson(element.pixels)},
    };
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string StateDump::Events(const std::vector<SdkCall>& calls) {
    // Starts as an array for the same reason: no calls print [] and not null.
    Json line = Json::array();
    for (const SdkCall& call : calls) {
        Json args = Json::array();
        for (const auto& argument : call.args) {
            args.push_back(ArgumentJson(argument));
        }
        line.push_back({{"method", call.method}, {"args", std::move(args)}});
    }
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace cl::app

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/UiPath.h"
#include "engine/Vector3.h"

namespace cl::app {

/// The process-wide flags of the cube field, in the order the state object lists them.
struct FieldFlags {
    bool IsCreatingCubeMatrix = false;
    bool IsFirstShotCube = false;
    bool IsUsingMagent = false;
    bool IsInit = false;
    bool isPlayingBornAnim = false;
    bool IsGuiding = false;
};

/// The item waiting at the launch line.
struct HeldItem {
    /// "Cube", "Bomb" or "Magent".
    std::string type;
    int number = 0;
    /// Local to the field.
    engine::Vector3 pos{};
};

/// One cube of the field.
struct CubeState {
    std::string name;
    int number = 0;
    /// Local to the field.
    engine::Vector3 pos{};
    engine::Vector3 vel{};
    /// Local rotation as Euler angles in degrees.
    engine::Vector3 rot{};
    bool lying = false;
    bool merging = false;
    bool controlling = false;
    bool kinematic = false;
};

/// A rectangle: left, top, width, height.
struct Bounds {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

/// One UI element as the `ui` command prints it and `click` aims at it.
struct UiElement {
    bool visible = false;
    std::string text;
    std::string title;
    bool enabled = false;
    bool touchable = false;
    /// Controller name -> selected page, in the element's order.
    std::vector<std::pair<std::string, std::string>> controllers;
    /// Centre in root coordinates (0..1080 x 0..1920).
    double centreX = 0.0;
    double centreY = 0.0;
    /// Visible in the hierarchy and inside the screen.
    bool onScreen = false;
    /// Bounds on screen: in root coordinates and in the window's pixels.
    Bounds rect;
    Bounds pixels;
};

/// Where the UI lands in the window.
struct ScreenPlace {
    /// The window (headless: the screen) in pixels.
    int width = 1080;
    int height = 1920;
    /// Pixels of the root's (0, 0) and pixels per root unit.
    double rootX = 0.0;
    double rootY = 0.0;
    double scale = 1.0;
};

/// One call that reached the SDK facade, its arguments as handed to the native layer.
struct SdkCall {
    using Argument = std::variant<bool, std::int64_t, double, std::string>;
    std::string method;
    std::vector<Argument> args;
};

/// The figures of the stored record that the built-in player follows.
struct RecordFigures {
    std::int64_t score = 0;
    std::int64_t best = 0;
    std::int64_t merges = 0;
    int largest = 0;
    int bombs = 0;
    int magnets = 0;
    /// Items the field has launched in the player's life: cubes, bombs and magnets.
    std::int64_t launched = 0;
};

/// What the automation driver reads from the running game.
class GameView {
public:
    virtual ~GameView() = default;

    virtual std::int64_t FrameCount() const = 0;
    /// Game seconds since start.
    virtual double Time() const = 0;
    /// Window names on screen, bottom to top.
    virtual std::vector<std::string> WindowsOnScreen() const = 0;
    /// Automatic physics simulation on.
    virtual bool PhysicsRunning() const = 0;
    virtual FieldFlags Flags() const = 0;
    virtual std::optional<HeldItem> Held() const = 0;
    /// Every cube of the field in creation order, the held one included.
    virtual std::vector<CubeState> Cubes() const = 0;
    /// The player record as the store writes it (a JSON object's text).
    virtual std::string RecordJson() const = 0;
    /// The same figures read straight from the record, where the game can; else none, and the
    /// reader takes them from RecordJson().
    virtual std::optional<RecordFigures> Figures() const { return std::nullopt; }
    /// Network time in ms, 0 when unknown.
    virtual std::int64_t ServerTime() const = 0;
    /// An element reached by `path`, or nothing when the path leads nowhere.
    virtual std::optional<UiElement> FindElement(const UiPath& path) const = 0;
    /// A touch at this root point would be caught by the UI rather than the lane.
    virtual bool IsOverUi(double x, double y) const = 0;
    /// A launch would be accepted now (item held and shown, no formation or magnet at work,
    /// game not over, no guide in the way).
    virtual bool ReadyToLaunch() const = 0;
    /// Calls that reached the SDK facade since the last call of this, in order.
    virtual std::vector<SdkCall> TakeSdkCalls() = 0;
    /// Where the UI root lands in the window (a game without one: the design screen).
    virtual ScreenPlace Screen() const { return {}; }
};

}  // namespace cl::app

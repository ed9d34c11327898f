#include "uidraw/PictureIcons.h"

#include <algorithm>
#include <array>
#include <span>

#include "uidraw/Procedural.h"
#include "uidraw/SceneryPreview.h"
#include "uidraw/VectorShapes.h"

namespace uidraw {
namespace {

/// One shape of an icon, in fractions of the icon's square; `round` is the corner radius as a
/// share of half the shorter side (1 gives a disc or a pill).
struct Part {
    float x, y, width, height, round;
    engine::Color color;
};

constexpr engine::Color kOutline{0.42f, 0.45f, 0.52f, 1.0f};
constexpr engine::Color kBombBlack{0.07f, 0.07f, 0.08f, 1.0f};
constexpr engine::Color kMagnetRed{0.88f, 0.16f, 0.14f, 1.0f};
constexpr engine::Color kSilver{0.86f, 0.88f, 0.91f, 1.0f};
constexpr engine::Color kHole{0.12f, 0.14f, 0.18f, 1.0f};
constexpr engine::Color kGearWhite{0.95f, 0.95f, 0.96f, 1.0f};

// A round black bomb, a grey rim against dark backgrounds, a fuse and its spark.
constexpr std::array kBomb{
    Part{0.08f, 0.26f, 0.70f, 0.70f, 1.0f, kOutline},
    Part{0.11f, 0.29f, 0.64f, 0.64f, 1.0f, kBombBlack},
    Part{0.22f, 0.40f, 0.14f, 0.14f, 1.0f, {0.55f, 0.56f, 0.60f, 1.0f}},
    Part{0.47f, 0.22f, 0.18f, 0.14f, 0.3f, {0.32f, 0.33f, 0.36f, 1.0f}},
    Part{0.58f, 0.12f, 0.06f, 0.12f, 0.3f, {0.80f, 0.63f, 0.38f, 1.0f}},
    Part{0.60f, 0.10f, 0.12f, 0.05f, 0.3f, {0.80f, 0.63f, 0.38f, 1.0f}},
    Part{0.66f, 0.00f, 0.22f, 0.22f, 1.0f, {1.00f, 0.55f, 0.10f, 1.0f}},
    Part{0.70f, 0.04f, 0.14f, 0.14f, 1.0f, {1.00f, 0.88f, 0.25f, 1.0f}},
    Part{0.74f, 0.08f, 0.06f, 0.06f, 1.0f, {1.00f, 1.00f, 1.00f, 1.0f}},
};

// A red horseshoe open at the top: two legs on a rounded foot, silver pole tips.
constexpr std::array kMagnet{
    Part{0.12f, 0.20f, 0.26f, 0.50f, 0.0f, kMagnetRed},
    Part{0.62f, 0.20f, 0.26f, 0.50f, 0.0f, kMagnetRed},
    Part{0.12f, 0.56f, 0.76f, 0.34f, 1.0f, kMagnetRed},
    Part{0.12f, 0.06f, 0.26f, 0.16f, 0.2f, kSilver},
    Part{0.62f, 0.06f, 0.26f, 0.16f, 0.2f, kSilver},
};

// A gear: a disc with eight teeth round it and a hole in the middle.
constexpr float kTooth = 0.17f;
constexpr float kNear = 0.5f - 0.255f - kTooth / 2;  // teeth on the diagonals
constexpr float kFar = 0.5f + 0.255f - kTooth / 2;
constexpr std::array kGear{
    Part{0.5f - kTooth / 2, 0.06f, kTooth, kTooth, 0.2f, kGearWhite},
    Part{0.5f - kTooth / 2, 0.94f - kTooth, kTooth, kTooth, 0.2f, kGearWhite},
    Part{0.06f, 0.5f - kTooth / 2, kTooth, kTooth, 0.2f, kGearWhite},
    Part{0.94f - kTooth, 0.5f - kTooth / 2, kTooth, kTooth, 0.2f, kGearWhite},
    Part{kNear, kNear, kTooth, kTooth, 0.2f, kGearWhite},
    Part{kFar, kNear, kTooth, kTooth, 0.2f, kGearWhite},
    Part{kNear, kFar, kTooth, kTooth, 0.2f, kGearWhite},
    Part{kFar, kFar, kTooth, kTooth, 0.2f, kGearWhite},
    Part{0.18f, 0.18f, 0.64f, 0.64f, 1.0f, kGearWhite},
    Part{0.37f, 0.37f, 0.26f, 0.26f, 1.0f, kHole},
};

// A painter's palette: a wooden board with a thumb hole and four blobs of paint.
constexpr std::array kPalette{
    Part{0.06f, 0.18f, 0.88f, 0.66f, 1.0f, {0.93f, 0.80f, 0.58f, 1.0f}},
    Part{0.58f, 0.54f, 0.16f, 0.16f, 1.0f, kHole},
    Part{0.18f, 0.32f, 0.17f, 0.17f, 1.0f, {0.92f, 0.24f, 0.18f, 1.0f}},
    Part{0.41f, 0.24f, 0.17f, 0.17f, 1.0f, {0.22f, 0.48f, 0.95f, 1.0f}},
    Part{0.64f, 0.30f, 0.17f, 0.17f, 1.0f, {0.24f, 0.76f, 0.35f, 1.0f}},
    Part{0.26f, 0.56f, 0.17f, 0.17f, 1.0f, {1.00f, 0.82f, 0.22f, 1.0f}},
};

// A beetle for the developers' menu: legs across a split green back, head and feelers.
constexpr engine::Color kLeg{0.85f, 0.85f, 0.87f, 1.0f};
constexpr std::array kBug{
    Part{0.16f, 0.42f, 0.68f, 0.05f, 1.0f, kLeg},
    Part{0.12f, 0.56f, 0.76f, 0.05f, 1.0f, kLeg},
    Part{0.16f, 0.70f, 0.68f, 0.05f, 1.0f, kLeg},
    Part{0.38f, 0.06f, 0.04f, 0.14f, 1.0f, kLeg},
    Part{0.58f, 0.06f, 0.04f, 0.14f, 1.0f, kLeg},
    Part{0.36f, 0.14f, 0.28f, 0.22f, 1.0f, kLeg},
    Part{0.28f, 0.28f, 0.44f, 0.58f, 1.0f, {0.45f, 0.82f, 0.30f, 1.0f}},
    Part{0.485f, 0.32f, 0.03f, 0.52f, 0.0f, kHole},
};

struct Drawing {
    std::string_view name;
    std::span<const Part> parts;
};

/// Draws into a square in fractions of its side, every colour through the tint.
class Pen {
public:
    Pen(engine::UiCanvas& canvas, const engine::UiRect& square, const engine::Color& tint,
        bool grayed)
        : canvas_(canvas), square_(square), tint_(tint), grayed_(grayed) {}

    gui::Vec2 At(float x, float y) const {
        return {square_.x + x * square_.width, square_.y + y * square_.width};
    }
    float Size(float fraction) const { return fraction * square_.width; }
    engine::Color Ink(const engine::Color& color) const { return Tinted(color, tint_, grayed_); }

    void Panel(float x, float y, float w, float h, float round, const engine::Color& color) {
        const engine::UiRect rect{At(x, y).x, At(x, y).y, Size(w), Size(h)};
        canvas_.AddRoundedRect(rect, round * 0.5f * std::min(rect.width, rect.height), Ink(color));
    }
    void Disc(float x, float y, float radius, const engine::Color& color) {
        AddDisc(canvas_, At(x, y), Size(radius), Ink(color));
    }
    void Bar(float x0, float y0, float x1, float y1, float thickness, const engine::Color& color) {
        AddBar(canvas_, At(x0, y0), At(x1, y1), Size(thickness), Ink(color));
    }
    void Triangle(gui::Vec2 a, gui::Vec2 b, gui::Vec2 c, const engine::Color& color) {
        const std::array<gui::Vec2, 3> points{At(a.x, a.y), At(b.x, b.y), At(c.x, c.y)};
        AddPolygon(canvas_, points, Ink(color));
    }

private:
    engine::UiCanvas& canvas_;
    engine::UiRect square_;
    engine::Color tint_;
    bool grayed_;
};

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kInk{0.13f, 0.15f, 0.22f, 1.0f};

// A film camera: the ad that pays for a reward is a video. White on the green reward buttons,
// a play sign cut into its body.
void DrawVideo(Pen& pen) {
    pen.Panel(0.04f, 0.22f, 0.62f, 0.56f, 0.35f, kWhite);
    pen.Triangle({0.60f, 0.50f}, {0.96f, 0.24f}, {0.96f, 0.76f}, kWhite);
    pen.Triangle({0.25f, 0.36f}, {0.25f, 0.64f}, {0.47f, 0.50f}, {0.18f, 0.55f, 0.32f, 1.0f});
}

// A white hand pointing up with its index finger, outlined dark so it reads on any background.
void DrawHand(Pen& pen) {
    constexpr float kLine = 0.05f;
    for (const bool outline : {true, false}) {
        const float grow = outline ? kLine : 0.0f;
        const engine::Color color = outline ? kInk : kWhite;
        pen.Bar(0.44f, 0.14f, 0.44f, 0.56f, 0.17f + 2 * grow, color);  // index finger
        pen.Bar(0.60f, 0.50f, 0.60f, 0.62f, 0.15f + 2 * grow, color);  // middle
        pen.Bar(0.74f, 0.55f, 0.74f, 0.66f, 0.14f + 2 * grow, color);  // ring
        pen.Bar(0.22f, 0.60f, 0.32f, 0.74f, 0.14f + 2 * grow, color);  // thumb
        pen.Panel(0.33f - grow, 0.52f - grow, 0.50f + 2 * grow, 0.40f + 2 * grow, 0.7f, color);
    }
}

// A close button: a dark disc with a light ring and a white cross.
void DrawClose(Pen& pen) {
    pen.Disc(0.5f, 0.5f, 0.46f, {0.92f, 0.93f, 0.97f, 1.0f});
    pen.Disc(0.5f, 0.5f, 0.40f, {0.86f, 0.27f, 0.27f, 1.0f});
    pen.Bar(0.34f, 0.34f, 0.66f, 0.66f, 0.11f, kWhite);
    pen.Bar(0.66f, 0.34f, 0.34f, 0.66f, 0.11f, kWhite);
}

// A padlock: a silver shackle over a gold body with a keyhole.
void DrawLock(Pen& pen) {
    constexpr engine::Color kShackle{0.85f, 0.87f, 0.92f, 1.0f};
    pen.Bar(0.32f, 0.46f, 0.32f, 0.30f, 0.11f, kShackle);
    pen.Bar(0.68f, 0.46f, 0.68f, 0.30f, 0.11f, kShackle);
    pen.Bar(0.36f, 0.18f, 0.64f, 0.18f, 0.11f, kShackle);
    pen.Bar(0.32f, 0.30f, 0.36f, 0.18f, 0.11f, kShackle);
    pen.Bar(0.64f, 0.18f, 0.68f, 0.30f, 0.11f, kShackle);
    pen.Panel(0.16f, 0.42f, 0.68f, 0.52f, 0.3f, {1.0f, 0.78f, 0.22f, 1.0f});
    pen.Panel(0.16f, 0.42f, 0.68f, 0.10f, 0.3f, {1.0f, 0.87f, 0.45f, 1.0f});
    pen.Disc(0.5f, 0.63f, 0.075f, kInk);
    pen.Bar(0.5f, 0.66f, 0.5f, 0.80f, 0.06f, kInk);
}

struct DrawnIcon {
    std::string_view name;
    void (*draw)(Pen&);
};

constexpr std::array kDrawnIcons{
    DrawnIcon{"icon_video", DrawVideo},
    DrawnIcon{"icon_hand", DrawHand},
    DrawnIcon{"icon_close", DrawClose},
    DrawnIcon{"icon_lock", DrawLock},
};

constexpr std::array kDrawings{
    Drawing{"icon_bomb", kBomb},    Drawing{"icon_magnet", kMagnet}, Drawing{"icon_setting", kGear},
    Drawing{"icon_skin", kPalette}, Drawing{"icon_debug", kBug},
};

}  // namespace

bool AddPictureIcon(engine::UiCanvas& canvas, const engine::UiRect& rect, std::string_view url,
                    const engine::Color& tint, bool grayed) {
    const std::string_view name = url.substr(std::min(url.size(), url.rfind('/') + 1));
    const float side = std::min(rect.width, rect.height);
    const float x0 = rect.x + (rect.width - side) * 0.5f;
    const float y0 = rect.y + (rect.height - side) * 0.5f;
    const auto drawn = std::find_if(kDrawnIcons.begin(), kDrawnIcons.end(),
                                    [&](const DrawnIcon& d) { return d.name == name; });
    if (drawn != kDrawnIcons.end()) {
        Pen pen(canvas, {x0, y0, side, side}, tint, grayed);
        drawn->draw(pen);
        return true;
    }
    if (AddScenery(canvas, rect, name, tint, grayed)) {
        return true;
    }
    const auto drawing = std::find_if(kDrawings.begin(), kDrawings.end(),
                                      [&](const Drawing& d) { return d.name == name; });
    if (drawing == kDrawings.end()) {
        return false;
    }
    for (const Part& part : drawing->parts) {
        const engine::UiRect shape{x0 + part.x * side, y0 + part.y * side, part.width * side,
                                   part.height * side};
        const float radius = part.round * 0.5f * std::min(shape.width, shape.height);
        canvas.AddRoundedRect(shape, radius, Tinted(part.color, tint, grayed));
    }
    return true;
}

}  // namespace uidraw

/*
 * Paints a small landscape for a named theme out of rectangles, polygons and discs. AddScenery
 * looks the name up in kThemes, narrows the canvas clip to the picture and hands over to
 * DrawTheme, which paints from back to front: ground, lane, cubes, rocks, trees. Positions are
 * fractions of the picture that Frame turns into canvas units, and colours pass through Tinted on
 * their way out. The lane and cubes look the same in each theme; the ground, rocks and trees vary.
 */
#include "uidraw/SceneryPreview.h"

#include <algorithm>
#include <array>
#include <optional>

#include "uidraw/Procedural.h"
#include "uidraw/VectorShapes.h"

namespace uidraw {
namespace {

using engine::Color;

/// The look of one theme, as its 3-D scene paints it.
struct Theme {
    std::string_view name;
    Color ground;
    Color trunk;
    Color canopy;
    Color canopyLight;
    Color rock;
    // Switches the rocks off as well as the trees, so a theme with false here can leave the trunk,
    // canopy and rock colours empty.
    bool trees;
    // Read while drawing a tree, so it has no effect unless trees is set too.
    bool snow;
};

constexpr std::array kThemes{
    Theme{"scenery_1",
          {0.55f, 0.8f, 0.4f, 1},
          {0.45f, 0.3f, 0.2f, 1},
          {1.0f, 0.72f, 0.82f, 1},
          {0.98f, 0.85f, 0.9f, 1},
          {0.6f, 0.6f, 0.58f, 1},
          true,
          false},
    Theme{"scenery_2",
          {0.3f, 0.7f, 0.25f, 1},
          {0.4f, 0.27f, 0.15f, 1},
          {0.15f, 0.55f, 0.15f, 1},
          {0.25f, 0.65f, 0.2f, 1},
          {0.85f, 0.78f, 0.55f, 1},
          true,
          false},
    Theme{"scenery_3",
          {0.72f, 0.52f, 0.28f, 1},
          {0.35f, 0.22f, 0.12f, 1},
          {0.92f, 0.45f, 0.1f, 1},
          {0.8f, 0.2f, 0.1f, 1},
          {0.5f, 0.45f, 0.4f, 1},
          true,
          false},
    Theme{"scenery_4",
          {0.92f, 0.95f, 0.98f, 1},
          {0.3f, 0.22f, 0.16f, 1},
          {0.1f, 0.35f, 0.25f, 1},
          {0.15f, 0.4f, 0.3f, 1},
          {0.7f, 0.75f, 0.8f, 1},
          true,
          true},
    Theme{"scenery_5", {0.62f, 0.56f, 0.86f, 1}, {}, {}, {}, {}, false, false},
};

constexpr Color kFloor{0.80f, 0.82f, 0.87f, 1};
constexpr Color kWall{0.62f, 0.65f, 0.72f, 1};
constexpr std::array kCubes{Color{0.93f, 0.45f, 0.25f, 1}, Color{0.18f, 0.62f, 0.48f, 1},
                            Color{0.60f, 0.35f, 0.85f, 1}};

/// Fractions of the picture to canvas units.
struct Frame {
    engine::UiRect rect;
    gui::Vec2 At(float x, float y) const {
        return {rect.x + x * rect.width, rect.y + y * rect.height};
    }
    // Sizes follow the height alone, so squares stay square and discs round in a picture of any
    // proportions. In a 200 by 100 picture At(0.5, 0.5) lies 100 across and 50 down, while
    // Size(0.11) is 11 both ways.
    float Size(float fraction) const { return fraction * rect.height; }
};

// The point (x, y) is the foot of the trunk, and size is the canopy's radius as a fraction of the
// picture's height. With a radius of 10 the trunk rises 11 above the foot and the canopy covers 5
// to 25, hiding the trunk's top because it is painted later.
void Tree(engine::UiCanvas& canvas, const Frame& f, const Theme& theme, float x, float y,
          float size, const Color& tint, bool grayed) {
    const gui::Vec2 foot = f.At(x, y);
    const float r = f.Size(size);
    canvas.AddRect({foot.x - r * 0.18f, foot.y - r * 1.1f, r * 0.36f, r * 1.1f},
                   Tinted(theme.trunk, tint, grayed));
    AddDisc(canvas, {foot.x, foot.y - r * 1.5f}, r, Tinted(theme.canopy, tint, grayed));
    AddDisc(canvas, {foot.x - r * 0.3f, foot.y - r * 1.75f}, r * 0.45f,
            Tinted(theme.canopyLight, tint, grayed));
    if (theme.snow) {
        // The cap lies from 2.45 down to 2 radii above the foot, just under the canopy's top edge
        // at 2.5.
        canvas.AddRoundedRect({foot.x - r * 0.7f, foot.y - r * 2.45f, r * 1.4f, r * 0.45f},
                              r * 0.2f, Tinted({0.97f, 0.98f, 1.0f, 1}, tint, grayed));
    }
}

void DrawTheme(engine::UiCanvas& canvas, const Frame& f, const Theme& theme, const Color& tint,
               bool grayed) {
    const auto ink = [&](const Color& color) { return Tinted(color, tint, grayed); };
    canvas.AddRect(f.rect, ink(theme.ground));
    // The lane narrows into the distance: walls, then the floor between them.
    const std::array<gui::Vec2, 4> walls{f.At(0.36f, 0.0f), f.At(0.64f, 0.0f), f.At(0.86f, 1.0f),
                                         f.At(0.14f, 1.0f)};
    // Lies inside the wall shape and is painted over it, so what remains visible of the walls is a
    // strip on each side, widening from 0.025 of the width at the far end to 0.07 at the near one.
    const std::array<gui::Vec2, 4> floor{f.At(0.385f, 0.04f), f.At(0.615f, 0.04f),
                                         f.At(0.79f, 1.0f), f.At(0.21f, 1.0f)};
    AddPolygon(canvas, walls, ink(kWall));
    AddPolygon(canvas, floor, ink(kFloor));
    // A short row of cubes far down the lane and one waiting at the launch line.
    for (std::size_t i = 0; i < kCubes.size(); ++i) {
        // The point is the middle of the cube's top edge. Centres fall at 0.43, 0.50 and 0.57 of
        // the width; at 200 by 100 they are 14 apart with cubes 11 wide, leaving gaps of 3.
        const gui::Vec2 at = f.At(0.43f + 0.07f * static_cast<float>(i), 0.16f);
        const float side = f.Size(0.11f);
        canvas.AddRoundedRect({at.x - side * 0.5f, at.y, side, side}, side * 0.15f, ink(kCubes[i]));
    }
    const gui::Vec2 held = f.At(0.5f, 0.66f);
    const float side = f.Size(0.22f);
    canvas.AddRoundedRect({held.x - side * 0.5f, held.y, side, side}, side * 0.15f, ink(kCubes[0]));
    if (!theme.trees) {
        return;
    }
    // Each triple is the rock's left and top as fractions, then its width as a fraction of the
    // height: 0.16 in a picture 100 high gives 16 by 9.6.
    for (const auto [x, y, w] :
         {std::array{0.04f, 0.52f, 0.16f}, std::array{0.84f, 0.22f, 0.12f}}) {
        const gui::Vec2 at = f.At(x, y);
        canvas.AddRoundedRect({at.x, at.y, f.Size(w), f.Size(w * 0.6f)}, f.Size(0.03f),
                              ink(theme.rock));
    }
    // Ordered by foot from far to near, so a nearer tree covers a farther one where they overlap.
    Tree(canvas, f, theme, 0.16f, 0.36f, 0.11f, tint, grayed);
    Tree(canvas, f, theme, 0.86f, 0.62f, 0.13f, tint, grayed);
    Tree(canvas, f, theme, 0.08f, 0.92f, 0.14f, tint, grayed);
    Tree(canvas, f, theme, 0.93f, 0.98f, 0.12f, tint, grayed);
}

}  // namespace

bool AddScenery(engine::UiCanvas& canvas, const engine::UiRect& rect, std::string_view name,
                const Color& tint, bool grayed) {
    const auto theme = std::find_if(kThemes.begin(), kThemes.end(),
                                    [&](const Theme& t) { return t.name == name; });
    // An unknown name leaves before the clip or canvas is touched, which lets AddPictureIcon go on
    // to its own drawings.
    if (theme == kThemes.end()) {
        return false;
    }
    // Trees at the edges are cut by the picture's frame.
    const std::optional<engine::UiRect> outer = canvas.clip();
    // Intersecting with the clip already in force keeps a picture inside a clipped list from
    // showing outside that list.
    canvas.SetClip(Intersect(rect, outer));
    DrawTheme(canvas, Frame{rect}, *theme, tint, grayed);
    // Without putting the earlier clip back, whatever is drawn next would be cut to this picture.
    canvas.SetClip(outer);
    return true;
}

}  // namespace uidraw

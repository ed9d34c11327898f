/*
 * Walks the UI tree and turns it into canvas commands: texts, flat or rounded panels, icons and
 * 3-D models. Paint sets up the frame, PaintObject combines each element's transform, alpha and
 * grey state with its parent's and picks the drawing method, and containers recurse through
 * PaintChildren. Models found in graphs are collected in held_, which the scene filter set by
 * Install consults through Holds. The canvas pointer is valid only during Paint, whereas held_ and
 * the counters last until the next one starts.
 */
#include "uidraw/GuiPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Renderer.h"
#include "engine/render/Screen.h"
#include "gui/GButton.h"
#include "gui/GGraph.h"
#include "gui/GImage.h"
#include "gui/GLoader.h"
#include "gui/GRoot.h"
#include "gui/GTextField.h"
#include "gui/GoWrapper.h"
#include "gui/UIConfig.h"
#include "uidraw/PictureIcons.h"
#include "uidraw/Procedural.h"

namespace uidraw {
namespace {

// Combined alpha at or below this skips an element with everything in it: 0.05 inside 0.05 gives
// 0.0025 and is not drawn.
constexpr float kInvisible = 0.004f;
constexpr const char* kDefaultFont = "Roboto";
constexpr const char* kLabelFont = "Roboto-Bold";

/// Bounds of the element's rectangle (0..width, 0..height) under the transform.
engine::UiRect Bounds(const gui::Matrix2D& m, float width, float height) {
    // All four corners are needed because a rotation can make any of them the extreme one. A 100
    // by 50 element turned by 90 degrees has corners (0,0), (0,100), (-50,0) and (-50,100), which
    // gives {-50, 0, 50, 100}. The result is upright, so the drawing methods that use it do not
    // tilt their shapes.
    const gui::Vec2 corners[4] = {m.Apply({0, 0}), m.Apply({width, 0}), m.Apply({0, height}),
                                  m.Apply({width, height})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const gui::Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

/// How much the transform stretches text vertically.
float VerticalScale(const gui::Matrix2D& m) {
    // The length of the transformed vertical unit step. A plain 90 degree turn has d = 0 and c = 1
    // or -1 and still gives 1, so rotating a text does not change its size.
    return std::sqrt(m.c * m.c + m.d * m.d);
}

/// The family the font finder knows a registered UI font by: the file name of its resource.
std::string FontFamily(const std::string& font) {
    if (font.empty()) {
        return kDefaultFont;
    }
    // A font that is not registered is passed on under its own name.
    const std::optional<std::string> path = gui::UIConfig::FontPath(font);
    if (!path) {
        return font;
    }
    const std::size_t slash = path->find_last_of('/');
    std::string file = slash == std::string::npos ? *path : path->substr(slash + 1);
    // Cuts at the first dot: "fonts/Roboto-Bold.ttf" gives "Roboto-Bold". Without a dot, find
    // returns npos and the whole name is kept.
    return file.substr(0, file.find('.'));
}

/// A button's face (as big as the button) or a pop-up's panel: drawn with round corners like
/// the rest of the art. Smaller parts of a button keep their corners.
bool IsFace(const gui::GGraph& graph) {
    const gui::GComponent* parent = graph.parent();
    // A graph without a parent is handled too: the cast of null gives null, and the && stops
    // before the parent's size is read. In a 200 by 80 button, a 200 by 80 graph is a face and a
    // 180 by 80 one is not.
    const bool face = dynamic_cast<const gui::GButton*>(parent) != nullptr &&
                      graph.width() >= parent->width() && graph.height() >= parent->height();
    return face || graph.name() == "panel";
}

engine::TextAlign ToAlign(gui::AlignType align) {
    switch (align) {
        case gui::AlignType::Center:
            return engine::TextAlign::Center;
        case gui::AlignType::Right:
            return engine::TextAlign::Right;
        case gui::AlignType::Left:
            break;
    }
    return engine::TextAlign::Left;
}

}  // namespace

void GuiPainter::Paint(const gui::GComponent& root, engine::UiCanvas& canvas) {
    // The screen is taken to be exactly the root's size, with no offset between them.
    Paint(root, {0, 0, root.width(), root.height()}, canvas);
}

void GuiPainter::Paint(const gui::GRoot& root, engine::UiCanvas& canvas) {
    Paint(root, root.screenRect(), canvas);
}

void GuiPainter::Paint(const gui::GComponent& root, const gui::Rect& screen,
                       engine::UiCanvas& canvas) {
    canvas_ = &canvas;
    // Emptied before the walk refills it, so a model whose window has closed is no longer held
    // after this paint.
    held_.clear();
    stats_ = {};
    // The canvas spans the whole screen; the root sits inside it where the fit put it.
    canvas.SetDesignSize(screen.width, screen.height);
    canvas.SetClip(std::nullopt);
    // Moves the screen's corner to the canvas origin. If the root's coordinates put the screen's
    // left edge at -40, everything shifts by +40 and the root's own left edge lands at 40.
    const gui::Matrix2D place = gui::Matrix2D::Translate(-screen.x, -screen.y);
    const Context top{place * root.LocalMatrix(), root.alpha(), root.grayed()};
    // Both rectangles must be set before the children are painted, since Bleed reads them for each
    // element that bleeds.
    rootBounds_ = Bounds(top.matrix, root.width(), root.height());
    screenBounds_ = {0, 0, screen.width, screen.height};
    // The root does not pass through PaintObject, so it is not counted in the statistics and its
    // own visibility is not tested.
    PaintChildren(root, top, rootBounds_);
    canvas.SetClip(std::nullopt);
    canvas_ = nullptr;
}

engine::UiRect GuiPainter::Bleed(const engine::UiRect& bounds) const {
    // Each edge that reaches the root's edge goes on to the screen's.
    constexpr float kNear = 1.0f;
    // Take a root from x = 40 to 760 on a screen 800 wide, and an element from 40.5 to 759.5. Its
    // left edge is within 1 of the root's and goes to 0, and its right edge goes to 800. An edge
    // further inside stays put, and min and max keep an element that already passes the screen
    // from being cut back.
    float x0 = bounds.x, y0 = bounds.y;
    float x1 = bounds.x + bounds.width, y1 = bounds.y + bounds.height;
    const engine::UiRect& r = rootBounds_;
    const engine::UiRect& s = screenBounds_;
    x0 = x0 <= r.x + kNear ? std::min(x0, s.x) : x0;
    y0 = y0 <= r.y + kNear ? std::min(y0, s.y) : y0;
    x1 = x1 >= r.x + r.width - kNear ? std::max(x1, s.x + s.width) : x1;
    y1 = y1 >= r.y + r.height - kNear ? std::max(y1, s.y + s.height) : y1;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool GuiPainter::Holds(const engine::GameObject& object) const {
    if (held_.empty()) {
        return false;
    }
    // Only the wrapped top object is in the set, so parts such as a cube and its light are found
    // by climbing through their parents.
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (held_.contains(&t->gameObject())) {
            return true;
        }
    }
    return false;
}

void GuiPainter::PaintObject(const gui::GObject& object, const Context& parent) {
    if (!object.internalVisible()) {
        return;
    }
    // The local matrix is applied first and the parent's after it. Alpha multiplies down the tree,
    // so 0.5 inside 0.5 gives 0.25, and one greyed ancestor greys everything below it.
    const Context context{parent.matrix * object.LocalMatrix(), parent.alpha * object.alpha(),
                          parent.grayed || object.grayed()};
    if (context.alpha <= kInvisible) {
        return;
    }
    ++stats_.elements;
    engine::UiRect bounds = Bounds(context.matrix, object.width(), object.height());
    if (object.bleeds()) {
        bounds = Bleed(bounds);
    }
    // The first matching type wins. A GButton is handled by the component branch, and an object
    // matching none of them draws nothing, although it has been counted.
    if (const auto* text = dynamic_cast<const gui::GTextField*>(&object)) {
        PaintText(*text, context, bounds);
    } else if (const auto* image = dynamic_cast<const gui::GImage*>(&object)) {
        PaintImage(*image, context, bounds);
    } else if (const auto* graph = dynamic_cast<const gui::GGraph*>(&object)) {
        PaintGraph(*graph, context, bounds);
    } else if (const auto* loader = dynamic_cast<const gui::GLoader*>(&object)) {
        PaintLoader(*loader, context, bounds);
    } else if (const auto* component = dynamic_cast<const gui::GComponent*>(&object)) {
        PaintChildren(*component, context, bounds);
        const auto* button = dynamic_cast<const gui::GButton*>(component);
        // Added after the children so that the shade lies on top of them. It fades with the
        // button: at alpha 0.5 the shade has alpha 0.1.
        if (button != nullptr && button->pressed()) {
            canvas_->AddRoundedRect(bounds, PanelRadius(bounds),
                                    {0.0f, 0.0f, 0.0f, 0.2f * context.alpha});
        }
    }
}

void GuiPainter::PaintChildren(const gui::GComponent& component, const Context& context,
                               const engine::UiRect& bounds) {
    // Saved so that the clip can be put back for the siblings painted afterwards. Intersecting
    // with it means a nested container can only narrow the visible area. The bounds passed in are
    // already extended if the container bleeds.
    const std::optional<engine::UiRect> outer = canvas_->clip();
    if (component.clipsChildren()) {
        canvas_->SetClip(Intersect(bounds, outer));
    }
    for (const auto& child : component.children()) {
        PaintObject(*child, context);
    }
    canvas_->SetClip(outer);
}

void GuiPainter::PaintText(const gui::GTextField& text, const Context& context,
                           const engine::UiRect& bounds) {
    const std::string content = text.text();
    if (content.empty()) {
        return;
    }
    ++stats_.texts;
    const float scale = VerticalScale(context.matrix);
    engine::UiTextStyle style;
    // Canvas sizes are whole numbers: 24 at scale 0.5 gives 12, and a size that would round to 0
    // is raised to 1. The outline has no such minimum, so a thin one vanishes at small scales: 1
    // at 0.4 rounds to 0.
    style.text.size = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
    style.text.align = ToAlign(text.align());
    style.text.outline = static_cast<int>(std::lround(text.outline() * scale));
    // Converted with alpha 1 because AddText gets the context's alpha separately; using it here as
    // well would fade the text twice.
    style.color = ToCanvas(text.color(), 1.0f, context.grayed);
    style.outlineColor = ToCanvas(text.outlineColor(), 1.0f, context.grayed);
    // Every vertical alignment other than Top is drawn centred.
    style.middle = text.verticalAlign() != gui::VertAlignType::Top;
    canvas_->AddText(bounds, content, FontFamily(text.font()), style, context.alpha);
}

void GuiPainter::PaintImage(const gui::GImage& image, const Context& context,
                            const engine::UiRect& bounds) {
    engine::Color color = ToCanvas(image.color(), context.alpha, context.grayed);
    // No bitmap is drawn: the url only chooses a panel colour, which is combined with the image's
    // own. Without a url the image's colour is used alone.
    if (!image.url().empty()) {
        color = Tinted(color, PanelColorFor(image.url()), context.grayed);
    }
    canvas_->AddRoundedRect(bounds, PanelRadius(bounds), color);
}

void GuiPainter::PaintGraph(const gui::GGraph& graph, const Context& context,
                            const engine::UiRect& bounds) {
    const engine::Color fill = ToCanvas(graph.color(), context.alpha, context.grayed);
    switch (graph.shape()) {
        case gui::GraphShape::Rect: {
            const float line = graph.lineSize() * VerticalScale(context.matrix);
            // The border is a full rectangle in the line colour with the fill laid over it, inset
            // on each side: for 100 by 40 and a line of 2, the fill is 96 by 36. This test
            // precedes IsFace, so a face with a line keeps square corners.
            if (line > 0.0f) {
                canvas_->AddRect(bounds,
                                 ToCanvas(graph.lineColor(), context.alpha, context.grayed));
                canvas_->AddRect({bounds.x + line, bounds.y + line, bounds.width - 2 * line,
                                  bounds.height - 2 * line},
                                 fill);
            } else if (IsFace(graph)) {
                canvas_->AddRoundedRect(bounds, PanelRadius(bounds), fill);
            } else {
                canvas_->AddRect(bounds, fill);
            }
            break;
        }
        case gui::GraphShape::Ellipse:
            // The radius is half the shorter side: a 60 by 60 box becomes a circle, while 100 by
            // 40 gets a radius of 20 and keeps straight long sides.
            canvas_->AddRoundedRect(bounds, std::min(bounds.width, bounds.height) * 0.5f, fill);
            break;
        case gui::GraphShape::Empty:
            break;
    }
    // Outside the switch, so a graph with an Empty shape can still show a model, and a filled one
    // is added before its model.
    if (const gui::GoWrapper* wrapper = graph.nativeObject()) {
        if (engine::GameObject* model = wrapper->wrapTarget()) {
            PaintModel(*model, context, bounds);
        }
    }
}

void GuiPainter::PaintLoader(const gui::GLoader& loader, const Context& context,
                             const engine::UiRect& bounds) {
    // Loaded content takes precedence over the url and is painted like a child, under the loader's
    // transform, alpha and grey state.
    if (const gui::GComponent* content = loader.component()) {
        PaintObject(*content, context);
        return;
    }
    if (loader.url().empty()) {
        return;
    }
    const engine::Color tint = ToCanvas(loader.color(), context.alpha, context.grayed);
    // Pictures are tried first; the generic icon, coloured from the url, is used only when this
    // answers false.
    if (AddPictureIcon(*canvas_, bounds, loader.url(), tint, context.grayed)) {
        return;
    }
    // A greyed loader's tint is grey already.
    AddIcon(*canvas_, bounds, Tinted(PanelColorFor(loader.url()), tint, false));
}

// The renderer draws the model lit, in 3-D, at this point of the UI: its origin at the centre
// of the holder, one model unit to one unit of the holder's own coordinates.
void GuiPainter::PaintModel(engine::GameObject& model, const Context& context,
                            const engine::UiRect& bounds) {
    // Recorded before the tests below, so Holds also answers true for a model that is inactive and
    // not drawn here.
    held_.insert(&model);
    if (!model.activeInHierarchy() || context.alpha <= 0.0f) {
        return;
    }
    ++stats_.models;
    canvas_->AddModel(model, bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f,
                      VerticalScale(context.matrix));
}

// Both callbacks share ownership of the painter with the caller, so it lives on even if the
// returned pointer is dropped. The renderer is captured by reference and must exist whenever the
// paint callback runs.
std::shared_ptr<GuiPainter> GuiPainter::Install(engine::GlRenderer& renderer) {
    auto painter = std::make_shared<GuiPainter>();
    // One font family on screen: the numbers on the cubes are set like the UI's texts.
    renderer.SetLabelFont(kLabelFont);
    renderer.SetUiPainter([painter, &renderer](engine::UiCanvas& canvas) {
        gui::GRoot& root = gui::GRoot::inst();
        const gui::Vec2 screen{static_cast<float>(renderer.viewportWidth()),
                               static_cast<float>(renderer.viewportHeight())};
        // Checked on every paint but passed to the root only when it changes. It comes before
        // Paint, which reads the root's screen rectangle.
        if (!(root.screenSize() == screen)) {
            root.SetScreenSize(screen.x, screen.y);
        }
        // The platform's safe area (notches, rounded corners) is in the same pixels.
        const engine::Screen::SafeArea safe = engine::Screen::safeArea();
        const gui::Rect area{safe.x, safe.y, safe.width, safe.height};
        if (!(root.safeAreaPixels() == area)) {
            root.SetSafeArea(area);
        }
        // The GRoot overload paints over the whole screen rectangle; the GComponent one would
        // cover just the root's own area.
        painter->Paint(static_cast<const gui::GRoot&>(root), canvas);
    });
    // Answers from the most recent paint, because held_ keeps its contents until the next one
    // begins.
    renderer.SetSceneFilter(
        [painter](const engine::GameObject& object) { return !painter->Holds(object); });
    return painter;
}

}  // namespace uidraw

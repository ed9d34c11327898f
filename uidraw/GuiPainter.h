#pragma once

#include <memory>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/UiCanvas.h"
#include "gui/GComponent.h"

namespace gui {
class GGraph;
class GRoot;
class GLoader;
class GImage;
class GTextField;
}  // namespace gui

namespace uidraw {

/// What one paint wrote.
struct PaintStats {
    int elements = 0;
    int texts = 0;
    int models = 0;
};

/// Writes a UI tree into the 2-D pass, back to front in tree order: every visible element at its
/// transform (rotation is drawn as the rotated rectangle's bounds) and alpha, images as rounded
/// panels in their colour (there is no bitmap art), text with its font, size, colour and outline,
/// shapes, loaders (their icon or component), the 3-D objects graphs hold (drawn flat inside the
/// graph's rectangle) and the modal layer. Lists clip their children; grayed elements are drawn
/// in grey, pressed buttons darkened.
class GuiPainter {
public:
    /// The root's size becomes the canvas size.
    void Paint(const gui::GComponent& root, engine::UiCanvas& canvas);
    /// The whole screen becomes the canvas, the root placed where it was fitted to the screen.
    void Paint(const gui::GRoot& root, engine::UiCanvas& canvas);
    /// True when the UI showed `object` or one of its parents in the last paint, so the scene
    /// pass leaves it out.
    bool Holds(const engine::GameObject& object) const;
    const PaintStats& stats() const { return stats_; }

    /// Draws GRoot::inst() into the renderer each frame, fitting the root to the drawable (and
    /// its safe area) first, keeps the objects the UI holds out of the scene pass, and sets the
    /// cubes' numbers in the UI's font family.
    static std::shared_ptr<GuiPainter> Install(engine::GlRenderer& renderer);

private:
    struct Context {
        gui::Matrix2D matrix;
        float alpha = 1.0f;
        bool grayed = false;
    };

    void Paint(const gui::GComponent& root, const gui::Rect& screen, engine::UiCanvas& canvas);
    engine::UiRect Bleed(const engine::UiRect& bounds) const;
    void PaintObject(const gui::GObject& object, const Context& parent);
    void PaintChildren(const gui::GComponent& component, const Context& context,
                       const engine::UiRect& bounds);
    void PaintText(const gui::GTextField& text, const Context& context,
                   const engine::UiRect& bounds);
    void PaintImage(const gui::GImage& image, const Context& context, const engine::UiRect& bounds);
    void PaintGraph(const gui::GGraph& graph, const Context& context, const engine::UiRect& bounds);
    void PaintLoader(const gui::GLoader& loader, const Context& context,
                     const engine::UiRect& bounds);
    void PaintModel(engine::GameObject& model, const Context& context,
                    const engine::UiRect& bounds);

    engine::UiCanvas* canvas_ = nullptr;
    engine::UiRect rootBounds_;
    engine::UiRect screenBounds_;
    std::unordered_set<const engine::GameObject*> held_;
    PaintStats stats_;
};

}  // namespace uidraw

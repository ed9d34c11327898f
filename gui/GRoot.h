#pragma once

#include <memory>

#include "gui/GComponent.h"

namespace gui {

class GGraph;
class Window;

/// The top of the UI tree: the design space of 1080 x 1920 units scaled to fit the safe area of
/// the screen and centred in it. The design width is kept: a screen taller than 9:16 makes the
/// root taller (a window bound to its size fills it), a wider one leaves bands at the sides that
/// only backdrops (`bleeds`) and the modal layer reach. Also the windows, pointer input, hit
/// testing and the per-frame update of tweens, transitions and windows. Main thread only.
class GRoot : public GComponent {
public:
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;

    static GRoot& inst();
    /// A fresh root; every tween and transition is dropped (tests).
    static void ResetForTests();

    GRoot();
    ~GRoot() override;

    /// Screen size in pixels; the root's size, scale and place follow.
    void SetScreenSize(float widthPixels, float heightPixels);
    Vec2 screenSize() const { return screen_; }
    /// Pixels per UI unit.
    float contentScaleFactor() const { return scale_; }
    /// Where the root's (0, 0) lands on the screen, in pixels.
    Vec2 origin() const { return origin_; }
    Vec2 ScreenToRoot(Vec2 pixels) const {
        return {(pixels.x - origin_.x) / scale_, (pixels.y - origin_.y) / scale_};
    }
    Vec2 RootToScreen(Vec2 point) const {
        return {origin_.x + point.x * scale_, origin_.y + point.y * scale_};
    }
    /// The whole screen in root units (it starts left of and above the root's origin when the
    /// root does not fill it).
    Rect screenRect() const;
    /// The safe area of the screen in pixels (the whole screen until told otherwise); the root
    /// is fitted inside it. An empty or outside area counts as the whole screen.
    void SetSafeArea(Rect pixels);
    Rect safeAreaPixels() const { return safeAreaPixels_; }
    /// The safe area in root units.
    Rect safeArea() const;

    void ShowWindow(Window& window);
    void HideWindow(Window& window);
    void BringToFront(Window& window);
    bool hasModalWindow() const;
    GGraph* modalLayer() const { return modalLayer_.get(); }

    /// One frame: tweens, transitions, then the OnUpdate of every showing window.
    void Update(float deltaTime, float unscaledDeltaTime);
    /// Runs Update from the engine's frame loop (its UI hook).
    static void AttachToEngine();

    /// The touchable element that draws something under a point (root units), or null.
    GObject* HitTest(Vec2 point) const;
    bool IsOverUI(Vec2 point) const { return HitTest(point) != nullptr; }
    /// Whether the UI took the last pointer event or the pointer lies over the UI now. A button
    /// whose click closed its window still had that touch, so the lane under it must not.
    bool IsPointerOverUI() const { return pointerOnUi_ || IsOverUI(pointer_); }
    Vec2 pointerPosition() const { return pointer_; }

    /// Pointer input in root units: presses, releases and clicks of buttons.
    void PointerDown(Vec2 point);
    void PointerMove(Vec2 point);
    void PointerUp(Vec2 point);
    bool pointerDown() const { return pointerDown_; }
    /// A mouse wheel over a list scrolls it by `units` (positive: further down the list).
    void Wheel(Vec2 point, float units);

    /// How far a pressed finger moves before it drags the list under it instead of clicking.
    static constexpr float kDragThreshold = 24.0f;

private:
    void AdjustModalLayer();
    void Fit();
    void Bubble(GObject& target, EventListener& (GObject::*event)(), const char* type, Vec2 point);
    void DragList(Vec2 point);

    Vec2 screen_{kDesignWidth, kDesignHeight};
    float scale_ = 1.0f;
    Vec2 origin_;
    Rect safeAreaPixels_{0, 0, kDesignWidth, kDesignHeight};
    bool safeAreaSet_ = false;
    std::shared_ptr<GGraph> modalLayer_;
    Vec2 pointer_;
    bool pointerDown_ = false;
    /// The hit of the last pointer event, taken before its handlers changed the tree.
    bool pointerOnUi_ = false;
    std::weak_ptr<GObject> pressTarget_;
    std::weak_ptr<GObject> pressedButton_;

    /// The scrollable list a press began in; once the finger moves far enough it follows the
    /// finger and the press no longer clicks.
    struct ListDrag {
        std::weak_ptr<GObject> list;
        float pointerStartY = 0.0f;
        float scrollStartY = 0.0f;
        bool dragging = false;
    };
    ListDrag listDrag_;
};

}  // namespace gui

/*
 * Runs the UI tree: it fits the design to the screen, stacks windows around a modal layer, and
 * turns pointer input into events. A press finds its target through HitTest and keeps weak handles
 * to that target, its button and its scrollable list; moves and the release then work on these.
 * Bubble carries each event from the target up to the root. Points are in root units, the space
 * HitTest works in.
 */
#include "gui/GRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "gui/GButton.h"
#include "gui/GGraph.h"
#include "gui/GList.h"
#include "gui/Transition.h"
#include "gui/Window.h"

namespace gui {

namespace {

std::shared_ptr<GRoot>& rootHandle() {
    static std::shared_ptr<GRoot> root = std::make_shared<GRoot>();
    return root;
}

// Searches children from last to first, so the later one wins where two overlap. Only the object's
// own flags are tested, as the recursion has already passed its parents.
GObject* HitTestObject(GObject& o, Vec2 point) {
    if (!o.internalVisible() || !o.touchable()) {
        return nullptr;
    }
    const auto local = o.GlobalToLocal(point);
    if (!local) {
        return nullptr;
    }
    const bool inside = Rect{0, 0, o.width(), o.height()}.Contains(*local) ||
                        (o.bleeds() && GRoot::inst().screenRect().Contains(point));
    GComponent* com = o.asCom();
    if (com == nullptr) {
        return o.DrawsSomething() && inside ? &o : nullptr;
    }
    // Without clipping, children that stick out of the component can still be hit.
    if (com->clipsChildren() && !inside) {
        return nullptr;
    }
    for (int i = com->numChildren() - 1; i >= 0; --i) {
        if (GObject* hit = HitTestObject(*com->GetChildAt(i), point)) {
            return hit;
        }
    }
    // Empty areas let the touch through unless the component is opaque (buttons always are).
    return com->DrawsSomething() && inside ? &o : nullptr;
}

GButton* ButtonOf(GObject* o) {
    for (; o != nullptr; o = o->parent()) {
        if (GButton* button = o->asButton()) {
            return button;
        }
    }
    return nullptr;
}

bool IsWithin(const GObject* o, const GObject* ancestor) {
    for (; o != nullptr; o = o->parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

/// The innermost list holding `o` that has something to scroll.
GList* ScrollableListOf(GObject* o) {
    for (; o != nullptr; o = o->parent()) {
        GList* list = o->asList();
        // A list whose content fits is passed over, so a list around it gets the drag.
        if (list != nullptr && list->maxScrollY() > 0.0f) {
            return list;
        }
    }
    return nullptr;
}

// Locking the weak handle gives null for an object that no shared_ptr owns, where shared_from_this
// would throw.
std::shared_ptr<GObject> Handle(GObject* o) {
    return o == nullptr ? nullptr : o->weak_from_this().lock();
}

}  // namespace

GRoot& GRoot::inst() {
    return *rootHandle();
}

void GRoot::ResetForTests() {
    GTween::Clear();
    rootHandle() = std::make_shared<GRoot>();
}

GRoot::GRoot() {
    SetName("GRoot");
    SetSize(kDesignWidth, kDesignHeight);
    modalLayer_ = std::make_shared<GGraph>();
    modalLayer_->SetName("modalLayer");
    modalLayer_->DrawRect(kDesignWidth, kDesignHeight, 0, Color{}, Color{0, 0, 0, 0.4f});
}

GRoot::~GRoot() = default;

void GRoot::SetScreenSize(float widthPixels, float heightPixels) {
    // The negated test refuses NaN as well; a size of zero would lead to a scale of 0, by which
    // Fit divides.
    if (!(widthPixels > 0.0f && heightPixels > 0.0f)) {
        return;
    }
    screen_ = {widthPixels, heightPixels};
    Fit();
}

void GRoot::SetSafeArea(Rect pixels) {
    safeAreaPixels_ = pixels;
    safeAreaSet_ = true;
    Fit();
}

void GRoot::Fit() {
    Rect safe = safeAreaPixels_;
    const bool usable = safeAreaSet_ && safe.width > 0.0f && safe.height > 0.0f && safe.x >= 0.0f &&
                        safe.y >= 0.0f && safe.x + safe.width <= screen_.x + 0.5f &&
                        safe.y + safe.height <= screen_.y + 0.5f;
    if (!usable) {
        safe = {0, 0, screen_.x, screen_.y};
    }
    // The smaller ratio keeps the whole design inside the safe area. Were the design 100 x 200 and
    // the area 300 x 400 at 0,0, the scale would be 2, the origin x 50 and the root height 200; an
    // area of 200 x 600 would also give 2, with origin x 0 and height 300.
    scale_ = std::min(safe.width / kDesignWidth, safe.height / kDesignHeight);
    // Taller than the design: the root grows down; wider: it stays centred at the design width.
    origin_ = {safe.x + (safe.width - kDesignWidth * scale_) * 0.5f, safe.y};
    SetSize(kDesignWidth, safe.height / scale_);
    const Rect whole = screenRect();
    // The layer reaches past the root to the screen's edges, and is kept fitted even while it is
    // out of the tree.
    modalLayer_->SetXY(whole.x, whole.y);
    modalLayer_->SetSize(whole.width, whole.height);
}

// The corner is negative where the root is inset: an origin x of 50 at scale 2 gives -25.
Rect GRoot::screenRect() const {
    return {-origin_.x / scale_, -origin_.y / scale_, screen_.x / scale_, screen_.y / scale_};
}

Rect GRoot::safeArea() const {
    if (!safeAreaSet_) {
        return screenRect();
    }
    const Vec2 at = ScreenToRoot({safeAreaPixels_.x, safeAreaPixels_.y});
    return {at.x, at.y, safeAreaPixels_.width / scale_, safeAreaPixels_.height / scale_};
}

void GRoot::ShowWindow(Window& window) {
    auto handle = Handle(&window);
    if (!handle || window.isDisposed()) {
        return;
    }
    if (window.parent() == this) {
        BringToFront(window);
        return;
    }
    AddChild(handle);
    AdjustModalLayer();
}

void GRoot::HideWindow(Window& window) {
    if (window.parent() != this) {
        return;
    }
    const auto keep = RemoveChild(&window);
    AdjustModalLayer();
}

void GRoot::BringToFront(Window& window) {
    if (window.parent() == this) {
        SetChildIndex(&window, numChildren());
        AdjustModalLayer();
    }
}

bool GRoot::hasModalWindow() const {
    // AdjustModalLayer parents the layer only when it finds a modal window, so this is the answer
    // as of its last run.
    return modalLayer_->parent() == this;
}

// Puts the layer directly beneath the topmost modal window. Children A, modal M, B become A,
// layer, M, B: the layer's filled rectangle catches touches meant for A, while B stays reachable.
// It is taken out first so that it does not count in the indices.
void GRoot::AdjustModalLayer() {
    RemoveChild(modalLayer_.get());
    for (int i = numChildren() - 1; i >= 0; --i) {
        const auto* window = dynamic_cast<const Window*>(GetChildAt(i));
        if (window != nullptr && window->modal()) {
            AddChildAt(modalLayer_, i);
            return;
        }
    }
}

void GRoot::Update(float deltaTime, float unscaledDeltaTime) {
    GTween::Update(deltaTime, unscaledDeltaTime);
    Transition::UpdateAll(deltaTime, unscaledDeltaTime);
    // OnUpdate may show or hide windows, so the loop holds a copy; the parent test skips those
    // removed earlier in the same pass, and new ones wait for the next frame.
    for (const auto& child : std::vector<std::shared_ptr<GObject>>(children())) {
        auto* window = dynamic_cast<Window*>(child.get());
        if (window != nullptr && window->parent() == this) {
            window->OnUpdate();
        }
    }
}

void GRoot::AttachToEngine() {
    // The hook looks the root up on each call, so it follows a root replaced by ResetForTests.
    engine::Engine::Instance().SetUiHook(
        [] { GRoot::inst().Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); });
}

GObject* GRoot::HitTest(Vec2 point) const {
    // The search starts at the children, so the root itself is never a hit and empty space gives
    // null.
    for (int i = numChildren() - 1; i >= 0; --i) {
        if (GObject* hit = HitTestObject(*GetChildAt(i), point)) {
            return hit;
        }
    }
    return nullptr;
}

void GRoot::Bubble(GObject& target, EventListener& (GObject::*event)(), const char* type,
                   Vec2 point) {
    // Hold the whole chain: a handler may close the window the target lives in.
    std::vector<std::shared_ptr<GObject>> chain;
    for (GObject* o = &target; o != nullptr; o = o->parent()) {
        if (auto handle = Handle(o)) {
            chain.push_back(std::move(handle));
        }
    }
    EventContext context;
    context.type = type;
    context.initiator = &target;
    context.position = point;
    for (const auto& o : chain) {
        if (o->isDisposed()) {
            continue;
        }
        context.sender = o.get();
        ((*o).*event)().Call(context);
        if (context.propagationStopped) {
            return;
        }
    }
}

void GRoot::PointerDown(Vec2 point) {
    pointer_ = point;
    pointerDown_ = true;
    GObject* target = HitTest(point);
    pointerOnUi_ = target != nullptr;
    pressTarget_ = Handle(target);
    listDrag_ = {};
    if (GList* list = ScrollableListOf(target)) {
        listDrag_ = {Handle(list), point.y, list->scrollY(), false};
    }
    GButton* button = ButtonOf(target);
    pressedButton_ = Handle(button);
    if (button != nullptr) {
        button->SetPressed(true);
    }
    if (target != nullptr) {
        Bubble(*target, &GObject::onTouchBegin, "onTouchBegin", point);
    }
}

void GRoot::PointerMove(Vec2 point) {
    pointer_ = point;
    // Dragging comes first because it moves items and may drop the pressed button, both of which
    // matter below.
    DragList(point);
    GObject* over = HitTest(point);
    pointerOnUi_ = over != nullptr;
    const auto pressed = pressTarget_.lock();
    if (const auto button = pressedButton_.lock()) {
        if (GButton* asButton = button->asButton()) {
            // Sliding off the button releases its pressed look, and sliding back restores it; a
            // null hit counts as outside.
            asButton->SetPressed(IsWithin(over, button.get()));
        }
    }
    if (pressed && !pressed->isDisposed()) {
        Bubble(*pressed, &GObject::onTouchMove, "onTouchMove", point);
    }
}

void GRoot::PointerUp(Vec2 point) {
    pointer_ = point;
    pointerDown_ = false;
    const auto pressed = pressTarget_.lock();
    const auto button = pressedButton_.lock();
    // The press is cleared before any handler runs, so a handler finds no press in progress.
    pressTarget_.reset();
    pressedButton_.reset();
    const bool dragged = listDrag_.dragging;
    listDrag_ = {};
    GObject* over = HitTest(point);
    pointerOnUi_ = over != nullptr;
    bool buttonClicked = false;
    if (button && button->asButton() != nullptr) {
        GButton* b = button->asButton();
        // Read before SetPressed(false) and before the onTouchEnd handlers, either of which could
        // change the answer.
        buttonClicked = b->pressed() && IsWithin(over, b);
        b->SetPressed(false);
    }
    if (!pressed || pressed->isDisposed()) {
        return;
    }
    Bubble(*pressed, &GObject::onTouchEnd, "onTouchEnd", point);
    // Checked after onTouchEnd, since a handler there may have disposed the target or taken it off
    // the stage.
    if (dragged || pressed->isDisposed() || !pressed->onStage()) {
        return;
    }
    // A release anywhere within the pressed button counts, even over another of its children;
    // without a button it must hit the very object that was pressed.
    const bool clicked = button ? buttonClicked : over == pressed.get();
    if (!clicked) {
        return;
    }
    if (button && !button->isDisposed()) {
        button->asButton()->HandleClick();
    }
    Bubble(*pressed, &GObject::onClick, "onClick", point);
}

void GRoot::DragList(Vec2 point) {
    const auto handle = listDrag_.list.lock();
    GList* list = handle ? handle->asList() : nullptr;
    if (list == nullptr || list->isDisposed()) {
        return;
    }
    const float moved = point.y - listDrag_.pointerStartY;
    if (!listDrag_.dragging) {
        if (std::abs(moved) < kDragThreshold) {
            return;
        }
        listDrag_.dragging = true;
        if (const auto button = pressedButton_.lock()) {
            if (GButton* asButton = button->asButton()) {
                asButton->SetPressed(false);
            }
        }
        // With the button forgotten, PointerMove cannot press it again and PointerUp cannot click
        // it.
        pressedButton_.reset();
    }
    list->StopScrolling();
    // Worked out from the start of the press, not from the last move, so steps do not add up
    // errors. From offset 100, a pointer going from y 300 to 260 moves by -40 and gives 140, if
    // maxScrollY allows it.
    list->SetScrollY(listDrag_.scrollStartY - moved);
}

void GRoot::Wheel(Vec2 point, float units) {
    if (GList* list = ScrollableListOf(HitTest(point))) {
        list->StopScrolling();
        // Positive units scroll towards the end of the list; SetScrollY stops at both ends.
        list->SetScrollY(list->scrollY() + units);
    }
}

}  // namespace gui

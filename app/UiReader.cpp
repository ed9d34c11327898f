/*
 * Looks into the live UI tree for the script driver and passes touches on to it. Find walks from a
 * window down the steps of a path, then Describe records the state of the object it reached:
 * flags, texts, controllers, centre and bounds. Positions are in root units, apart from the
 * `pixels` rectangle and the screen's own measures. Everything comes from the global UI root and
 * window manager, so the UI must be up before a call, and a description holds for the moment it
 * was taken.
 */
#include "app/UiReader.h"

#include <algorithm>
#include <cmath>

#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GLabel.h"
#include "gui/GRoot.h"
#include "ui/FUIMgr.h"
#include "ui/FWindow.h"

namespace cl::app {
namespace {

// Null for an object of another type; WindowsOnScreen uses that to pass over root children that
// are not game windows.
const Vyx::FWindow* AsGameWindow(const gui::GObject& object) {
    return dynamic_cast<const Vyx::FWindow*>(&object);
}

// The match is exact, capital letters and blanks included. The title is a second chance for labels
// whose own text differs.
bool CarriesText(const gui::GObject& object, const std::string& text) {
    if (object.text() == text) {
        return true;
    }
    const auto* label = dynamic_cast<const gui::GLabel*>(&object);
    return label != nullptr && label->title() == text;
}

// Looks at direct children only, in list order, and the first match wins, even if it is hidden. A
// later child with the same text can be reached only by name.
const gui::GObject* ChildByText(const gui::GComponent& parent, const std::string& text) {
    for (const auto& child : parent.children()) {
        if (CarriesText(*child, text)) {
            return child.get();
        }
    }
    return nullptr;
}

// An object that is not a component has no children, so a further step below it leads nowhere and
// gives null.
const gui::GObject* Step(const gui::GObject& from, const UiPath::Step& step) {
    const auto* component = dynamic_cast<const gui::GComponent*>(&from);
    if (component == nullptr) {
        return nullptr;
    }
    return step.byText ? ChildByText(*component, step.name) : component->GetChild(step.name);
}

// A null from the window lookup or from a step is caught at the start of the next round or
// returned at the end. A path without steps leads to the window itself.
const gui::GObject* Walk(const UiPath& path) {
    const gui::GObject* object = Vyx::FUIMgr::Instance().Get(path.window);
    for (const UiPath::Step& step : path.steps) {
        if (object == nullptr) {
            return nullptr;
        }
        object = Step(*object, step);
    }
    return object;
}

// A button answers with its own flag; for other objects, not being greyed out counts as enabled.
bool EnabledFor(const gui::GObject& object) {
    const auto* button = dynamic_cast<const gui::GButton*>(&object);
    return button != nullptr ? button->enabled() : !object.grayed();
}

// Pairs of controller name and selected page. An object that is not a component gives an empty
// list.
std::vector<std::pair<std::string, std::string>> Controllers(const gui::GObject& object) {
    std::vector<std::pair<std::string, std::string>> pages;
    if (const auto* component = dynamic_cast<const gui::GComponent*>(&object)) {
        for (const auto& controller : component->controllers()) {
            pages.emplace_back(controller->name(), controller->selectedPage());
        }
    }
    return pages;
}

// The edges belong to the root, so a point exactly on the right or bottom border still counts.
bool InsideRoot(gui::Vec2 point) {
    const gui::GRoot& root = gui::GRoot::inst();
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= root.width() &&
           point.y <= root.height();
}

/// A list (or any clipping component) hides what lies outside it: a finger cannot reach that.
bool InsideClippingParents(const gui::GObject& object, gui::Vec2 point) {
    // The search runs through all ancestors, since a list may itself lie in a scrolled-away part
    // of an outer one. It starts at the parent because the object's own clipping affects its
    // children, not itself.
    for (const gui::GComponent* parent = object.parent(); parent != nullptr;
         parent = parent->parent()) {
        if (!parent->clipsChildren()) {
            continue;
        }
        // A point that cannot be mapped into the parent counts as hidden.
        const auto local = parent->GlobalToLocal(point);
        if (!local || !gui::Rect{0, 0, parent->width(), parent->height()}.Contains(*local)) {
            return false;
        }
    }
    return true;
}

/// The element's rectangle under its transform, as bounds in root coordinates.
Bounds RootBounds(const gui::GObject& object) {
    // All four corners are needed because a rotation can make any of them the outermost: a 100 x
    // 20 element turned by 90 degrees has bounds of 20 x 100.
    const gui::Vec2 corners[] = {object.LocalToGlobal({0, 0}),
                                 object.LocalToGlobal({object.width(), 0}),
                                 object.LocalToGlobal({0, object.height()}),
                                 object.LocalToGlobal({object.width(), object.height()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const gui::Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Bounds InPixels(const Bounds& rect) {
    const gui::GRoot& root = gui::GRoot::inst();
    // The corner goes through the full mapping, origin included, while a size needs the scale
    // alone: at scale 0.5, 200 x 80 units become 100 x 40 pixels.
    const gui::Vec2 at =
        root.RootToScreen({static_cast<float>(rect.x), static_cast<float>(rect.y)});
    const double scale = root.contentScaleFactor();
    return {at.x, at.y, rect.width * scale, rect.height * scale};
}

UiElement Describe(const gui::GObject& object) {
    UiElement element;
    element.visible = object.finalVisible();
    element.text = object.text();
    // Anything that is not a label keeps the title of a fresh UiElement.
    if (const auto* label = dynamic_cast<const gui::GLabel*>(&object)) {
        element.title = label->title();
    }
    element.enabled = EnabledFor(object);
    element.touchable = object.touchable();
    element.controllers = Controllers(object);
    // Mapping the local middle keeps the point right when the element is scaled or turned.
    const gui::Vec2 centre = object.LocalToGlobal({object.width() / 2, object.height() / 2});
    element.centreX = centre.x;
    element.centreY = centre.y;
    // The centre decides for the whole element: one that is half in view but has its centre cut
    // off by a list counts as off screen.
    element.onScreen =
        element.visible && InsideRoot(centre) && InsideClippingParents(object, centre);
    element.rect = RootBounds(object);
    element.pixels = InPixels(element.rect);
    return element;
}

}  // namespace

std::vector<std::string> UiReader::WindowsOnScreen() {
    std::vector<std::string> names;
    for (const auto& child : gui::GRoot::inst().children()) {
        const Vyx::FWindow* window = AsGameWindow(*child);
        // Showing is not enough, as a window on the root may still be invisible.
        if (window != nullptr && window->isShowing() && window->finalVisible()) {
            names.push_back(window->Name());
        }
    }
    return names;
}

std::optional<UiElement> UiReader::Find(const UiPath& path) {
    const gui::GObject* object = Walk(path);
    if (object == nullptr) {
        return std::nullopt;
    }
    return Describe(*object);
}

ScreenPlace UiReader::Screen() {
    const gui::GRoot& root = gui::GRoot::inst();
    // Rounds where a plain cast would cut off: a stored 1079.9996 gives 1080, not 1079.
    return {static_cast<int>(std::lround(root.screenSize().x)),
            static_cast<int>(std::lround(root.screenSize().y)), root.origin().x, root.origin().y,
            root.contentScaleFactor()};
}

bool UiReader::IsOverUi(double x, double y) {
    return gui::GRoot::inst().IsOverUI({static_cast<float>(x), static_cast<float>(y)});
}

// Expects root units; callers that hold window points or pixels convert them first.
void UiReader::Touch(PointerPhase phase, double x, double y) {
    const gui::Vec2 point{static_cast<float>(x), static_cast<float>(y)};
    gui::GRoot& root = gui::GRoot::inst();
    switch (phase) {
        case PointerPhase::Down:
            root.PointerDown(point);
            break;
        case PointerPhase::Move:
            root.PointerMove(point);
            break;
        case PointerPhase::Up:
            root.PointerUp(point);
            break;
    }
}

}  // namespace cl::app

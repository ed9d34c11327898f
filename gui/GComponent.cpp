/*
 * Keeps a component's children, controllers and transitions and carries events down the tree.
 * Children are shared handles with a raw pointer back to the parent, so adding, removing and
 * destruction update both sides. While the component is on stage, adding or removing a child
 * notifies that child's whole subtree, which starts or stops the autoplay transitions there. A
 * controller's page change reaches the gears through ApplyController. Loops that call into
 * children walk a copy of the list, so it can change meanwhile.
 */
#include "gui/GComponent.h"

#include <algorithm>

#include "gui/Controller.h"
#include "gui/Transition.h"

namespace gui {

GComponent::GComponent() = default;

GComponent::~GComponent() {
    // Controllers and children are shared, so a handle held elsewhere can outlive this component;
    // clearing parent_ keeps them from pointing at freed memory.
    for (const auto& controller : controllers_) {
        controller->parent_ = nullptr;
    }
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
}

GObject* GComponent::AddChild(std::shared_ptr<GObject> child) {
    return AddChildAt(std::move(child), numChildren());
}

GObject* GComponent::AddChildAt(std::shared_ptr<GObject> child, int index) {
    if (!child || child.get() == this) {
        return nullptr;
    }
    // Already a child: only the order changes, with no stage notifications.
    if (child->parent_ == this) {
        SetChildIndex(child.get(), index);
        return child.get();
    }
    child->RemoveFromParent();
    const int at = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + at, child);
    child->parent_ = this;
    if (onStage()) {
        NotifyAdded(*child);
    }
    return child.get();
}

std::shared_ptr<GObject> GComponent::RemoveChild(const GObject* child) {
    const int index = GetChildIndex(child);
    return index < 0 ? nullptr : RemoveChildAt(index);
}

std::shared_ptr<GObject> GComponent::RemoveChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    // A copy of the handle, so the child survives the erase and can still be notified and
    // returned.
    auto child = children_[static_cast<std::size_t>(index)];
    const bool wasOnStage = onStage();
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    if (wasOnStage) {
        NotifyRemoved(*child);
    }
    return child;
}

void GComponent::RemoveChildren() {
    // Taken from the back, so no remaining child has to shift.
    while (!children_.empty()) {
        RemoveChildAt(numChildren() - 1);
    }
}

GObject* GComponent::GetChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

GObject* GComponent::GetChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

// For "your/score" the first pass finds "your", steps into it as a component and cuts 5
// characters; the second finds no slash, so the lookup of "score" is the answer, null or not.
GObject* GComponent::GetChildByPath(std::string_view path) const {
    const GComponent* place = this;
    GObject* found = nullptr;
    while (true) {
        const auto slash = path.find('/');
        found = place->GetChild(path.substr(0, slash));
        if (found == nullptr || slash == std::string_view::npos) {
            return found;
        }
        place = found->asCom();
        if (place == nullptr) {
            return nullptr;
        }
        path.remove_prefix(slash + 1);
    }
}

int GComponent::GetChildIndex(const GObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GComponent::SetChildIndex(const GObject* child, int index) {
    const int from = GetChildIndex(child);
    if (from < 0) {
        return;
    }
    auto handle = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    // The index counts positions after the removal: moving A of [A, B, C] to 2 leaves [B, C],
    // keeps 2 within the range 0 to 2 and gives [B, C, A].
    const int to = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + to, std::move(handle));
}

std::shared_ptr<GObject> GComponent::ChildHandle(const GObject* child) const {
    const int index = GetChildIndex(child);
    return index < 0 ? nullptr : children_[static_cast<std::size_t>(index)];
}

void GComponent::AddController(std::shared_ptr<Controller> controller) {
    if (!controller) {
        return;
    }
    // Lets page changes reach ApplyController; without it SetSelectedIndex would switch the page
    // but apply no gears.
    controller->parent_ = this;
    controllers_.push_back(std::move(controller));
}

Controller* GComponent::GetController(std::string_view name) const {
    return GetControllerHandle(name).get();
}

std::shared_ptr<Controller> GComponent::GetControllerHandle(std::string_view name) const {
    for (const auto& controller : controllers_) {
        if (controller->name() == name) {
            return controller;
        }
    }
    return nullptr;
}

void GComponent::ApplyController(const Controller& controller) {
    ApplyGears(controller);
    // The copied handles also keep each child alive until the loop ends, even if a gear leads to
    // its removal.
    for (const auto& child : std::vector<std::shared_ptr<GObject>>(children_)) {
        child->ApplyGears(controller);
    }
}

void GComponent::AddTransition(std::unique_ptr<Transition> transition) {
    if (transition) {
        transitions_.push_back(std::move(transition));
    }
}

Transition* GComponent::GetTransition(std::string_view name) const {
    for (const auto& transition : transitions_) {
        if (transition->name() == name) {
            return transition.get();
        }
    }
    return nullptr;
}

void GComponent::Dispose() {
    if (isDisposed()) {
        return;
    }
    GObject::Dispose();
    for (const auto& transition : transitions_) {
        transition->Stop(false, false);
    }
    // The children are disposed after this component's own transitions have stopped; this loop
    // does not take them out of children_.
    for (const auto& child : std::vector<std::shared_ptr<GObject>>(children_)) {
        child->Dispose();
    }
}

void GComponent::OnAddedToStage() {
    for (const auto& transition : transitions_) {
        if (transition->autoPlay()) {
            transition->Play();
        }
    }
}

void GComponent::OnRemovedFromStage() {
    for (const auto& transition : transitions_) {
        // A transition without autoplay is left as it is, even if it is running.
        if (transition->autoPlay()) {
            transition->Stop(false, false);
        }
    }
}

void GComponent::NotifyAdded(GObject& object) {
    // Children first: a window's OnInit finds them ready.
    if (GComponent* com = object.asCom()) {
        for (const auto& child : std::vector<std::shared_ptr<GObject>>(com->children_)) {
            NotifyAdded(*child);
        }
    }
    object.OnAddedToStage();
}

void GComponent::NotifyRemoved(GObject& object) {
    // The reverse of NotifyAdded: the parent hears of it before its children.
    object.OnRemovedFromStage();
    if (GComponent* com = object.asCom()) {
        for (const auto& child : std::vector<std::shared_ptr<GObject>>(com->children_)) {
            NotifyRemoved(*child);
        }
    }
}

}  // namespace gui

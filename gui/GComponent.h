#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "gui/GObject.h"

namespace gui {

class Controller;
class Transition;

/// A UI element with children, controllers and transitions. Its empty areas let touches through
/// unless it is marked opaque.
class GComponent : public GObject {
public:
    GComponent();
    ~GComponent() override;

    GComponent* asCom() override { return this; }

    /// Adds on top; a child of another parent moves here. Answers the child.
    GObject* AddChild(std::shared_ptr<GObject> child);
    GObject* AddChildAt(std::shared_ptr<GObject> child, int index);
    /// Answers the removed child (kept alive by the caller's handle) or null when not a child.
    std::shared_ptr<GObject> RemoveChild(const GObject* child);
    std::shared_ptr<GObject> RemoveChildAt(int index);
    void RemoveChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<GObject>>& children() const { return children_; }
    /// The first child of that name, or null.
    GObject* GetChild(std::string_view name) const;
    GObject* GetChildAt(int index) const;
    /// Children names separated by "/": "your/score"; null when a step is missing or not a
    /// component.
    GObject* GetChildByPath(std::string_view path) const;
    /// -1 when not a child.
    int GetChildIndex(const GObject* child) const;
    /// Moves a child to an index (clamped to the children).
    void SetChildIndex(const GObject* child, int index);
    /// The owning handle of a child, or null.
    std::shared_ptr<GObject> ChildHandle(const GObject* child) const;

    void AddController(std::shared_ptr<Controller> controller);
    Controller* GetController(std::string_view name) const;
    std::shared_ptr<Controller> GetControllerHandle(std::string_view name) const;
    const std::vector<std::shared_ptr<Controller>>& controllers() const { return controllers_; }
    /// Applies the gears of this component and its children that use the controller.
    void ApplyController(const Controller& controller);

    void AddTransition(std::unique_ptr<Transition> transition);
    Transition* GetTransition(std::string_view name) const;
    const std::vector<std::unique_ptr<Transition>>& transitions() const { return transitions_; }

    bool opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    bool DrawsSomething() const override { return opaque_; }
    /// Children outside the component's rectangle are neither drawn nor touched.
    virtual bool clipsChildren() const { return false; }

    void Dispose() override;

protected:
    void OnAddedToStage() override;
    void OnRemovedFromStage() override;

private:
    friend class GObject;
    static void NotifyAdded(GObject& object);
    static void NotifyRemoved(GObject& object);

    std::vector<std::shared_ptr<GObject>> children_;
    std::vector<std::shared_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Transition>> transitions_;
    bool opaque_ = false;
};

}  // namespace gui

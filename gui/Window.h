#pragma once

#include <memory>

#include "gui/GComponent.h"

namespace gui {

/// A component shown on top of the UI root. OnInit runs at its first showing, OnShown at every
/// showing, OnHide each time it leaves the screen, OnUpdate every frame while it shows. Showing
/// a window that already shows only brings it to the front. A modal window puts the root's
/// modal layer right below itself, which catches every touch aimed at what lies underneath.
class Window : public GComponent {
public:
    Window();
    ~Window() override;

    /// Optional content: a component placed as the window's first child.
    GComponent* contentPane() const { return contentPane_.get(); }
    void SetContentPane(std::shared_ptr<GComponent> pane);

    bool modal() const { return modal_; }
    void SetModal(bool modal) { modal_ = modal; }

    void Show();
    void Hide();
    void BringToFront();
    /// On the UI root.
    bool isShowing() const;
    bool isInited() const { return inited_; }
    /// Centres the window on the root.
    void Center();

    /// Hides (running OnHide) before it is disposed.
    void Dispose() override;

protected:
    virtual void OnInit() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void OnUpdate() {}

    void OnAddedToStage() override;
    void OnRemovedFromStage() override;

private:
    friend class GRoot;

    std::shared_ptr<GComponent> contentPane_;
    bool modal_ = false;
    bool inited_ = false;
};

}  // namespace gui

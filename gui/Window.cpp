/*
 * Routes showing, hiding and ordering through the single GRoot instance, and turns arrival on and
 * departure from the stage into the subclass hooks. The base class handler runs first in both
 * directions.
 */
#include "gui/Window.h"

#include "gui/GRoot.h"

namespace gui {

Window::Window() = default;
Window::~Window() = default;

void Window::SetContentPane(std::shared_ptr<GComponent> pane) {
    if (contentPane_) {
        RemoveChild(contentPane_.get());
    }
    contentPane_ = std::move(pane);
    if (contentPane_) {
        AddChildAt(contentPane_, 0);
        // A window with both sides still zero takes the pane's size; setting even one side
        // beforehand keeps the window's own.
        if (width() == 0.0f && height() == 0.0f) {
            SetSize(contentPane_->width(), contentPane_->height());
        }
    }
}

void Window::Show() {
    GRoot::inst().ShowWindow(*this);
}
void Window::Hide() {
    GRoot::inst().HideWindow(*this);
}
void Window::BringToFront() {
    GRoot::inst().BringToFront(*this);
}

bool Window::isShowing() const {
    return parent() != nullptr && parent() == &GRoot::inst();
}

void Window::Center() {
    const GRoot& root = GRoot::inst();
    SetXY((root.width() - width()) * 0.5f, (root.height() - height()) * 0.5f);
}

void Window::Dispose() {
    if (isDisposed()) {
        return;
    }
    if (isShowing()) {
        Hide();
    }
    GComponent::Dispose();
}

void Window::OnAddedToStage() {
    GComponent::OnAddedToStage();
    if (!inited_) {
        // Set before OnInit runs, so re-entering the stage from inside it cannot start it twice.
        inited_ = true;
        OnInit();
    }
    OnShown();
}

void Window::OnRemovedFromStage() {
    GComponent::OnRemovedFromStage();
    OnHide();
}

}  // namespace gui

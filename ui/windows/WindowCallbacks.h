#pragma once

#include <functional>
#include <memory>

#include "gui/GObject.h"

namespace Vyx {

/// A callback into a window that is skipped once the window has been closed: windows are
/// destroyed at close, while ads, timers and transitions may call back later.
template <class W>
std::function<void()> BindWindow(W* window, void (W::*method)()) {
    std::weak_ptr<gui::GObject> weak = window->weak_from_this();
    return [weak, window, method] {
        const auto alive = weak.lock();
        if (alive && !alive->isDisposed()) {
            (window->*method)();
        }
    };
}

template <class W, class F>
std::function<void()> BindWindow(W* window, F body) {
    std::weak_ptr<gui::GObject> weak = window->weak_from_this();
    return [weak, body = std::move(body)] {
        const auto alive = weak.lock();
        if (alive && !alive->isDisposed()) {
            body();
        }
    };
}

}  // namespace Vyx

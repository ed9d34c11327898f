#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "gui/GObject.h"

namespace Vyx {

/// The reward a window promised for a rewarded ad. The player may close the window while the ad
/// plays; the reward still arrives and is still owed: `grant` runs once, whether or not the
/// window is open, and `whileOpen` runs after it only if the window still is. Nothing else of
/// the window is touched once it is gone.
template <class W>
std::function<void()> PromisedReward(W* window, std::shared_ptr<bool> granted,
                                     std::function<void()> grant,
                                     std::type_identity_t<void (W::*)()> whileOpen) {
    std::weak_ptr<gui::GObject> weak = window->weak_from_this();
    return [weak, window, granted = std::move(granted), grant = std::move(grant), whileOpen] {
        if (*granted) {
            return;
        }
        *granted = true;
        grant();
        const auto alive = weak.lock();
        if (alive && !alive->isDisposed()) {
            (window->*whileOpen)();
        }
    };
}

}  // namespace Vyx

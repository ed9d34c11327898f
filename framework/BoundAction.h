#pragma once

#include <functional>
#include <utility>

#include "framework/OwnerAccess.h"

namespace Vyx {

/// A callback without arguments (for timers and the main-thread queue) that calls a member of
/// its owner, and does nothing once the owner is gone.
template <class Handle, class Owner>
std::function<void()> BindAction(Handle owner, void (Owner::*handler)()) {
    return [owner = std::move(owner), handler] {
        auto locked = OwnerAccess<Handle>::Lock(owner);
        if (locked) {
            Owner& target = *locked;
            (target.*handler)();
        }
    };
}

/// The same for any callable: `action` runs only while the owner lives.
template <class Handle, class Action>
std::function<void()> BindAction(Handle owner, Action action) {
    return [owner = std::move(owner), action = std::move(action)] {
        if (OwnerAccess<Handle>::Lock(owner)) {
            action();
        }
    };
}

}  // namespace Vyx

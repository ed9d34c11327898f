#pragma once

#include <utility>

#include "engine/Action.h"
#include "framework/OwnerAccess.h"

namespace Vyx {

/// A callback without arguments (for timers and the main-thread queue) that calls a member of
/// its owner, and does nothing once the owner is gone.
template <class Handle, class Owner>
engine::Action BindAction(Handle owner, void (Owner::*handler)()) {
    return [owner = std::move(owner), handler] {
        auto locked = OwnerAccess<Handle>::Lock(owner);
        if (locked) {
            Owner& target = *locked;
            (target.*handler)();
        }
    };
}

/// The same for any callable: `action` runs only while the owner lives.
template <class Handle, class Fn>
engine::Action BindAction(Handle owner, Fn action) {
    return [owner = std::move(owner), action = std::move(action)] {
        if (OwnerAccess<Handle>::Lock(owner)) {
            action();
        }
    };
}

}  // namespace Vyx

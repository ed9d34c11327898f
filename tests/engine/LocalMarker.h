#pragma once

#include "engine/Component.h"

namespace enginetest {

/// Adds a final component class local to another translation unit, named like one in the
/// caller's: a lookup by class must tell the two apart.
engine::Component& AddOtherUnitsMarker(engine::GameObject& object);

}  // namespace enginetest

#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Vyx {

/// The link drawn from the magnet to a cube it pulls. The model is drawn along its local z
/// axis with length 1; the per-frame stretching towards `target` belongs to the magnet's code.
class MagentChain : public engine::Component {
public:
    /// The cube the link reaches to; empty when none (or once it is gone).
    engine::Ref<engine::GameObject> target;
};

}  // namespace Vyx

#pragma once

#include "engine/Component.h"

namespace Vyx {

class MagentChain;

/// Keeps a magnet link spanning the gap to its cube: every frame while the link's `target` is
/// set, it is stretched along its local z to the target's distance and turned to face it.
/// Added to the pooled link model by the magnet the first time it takes that link.
class MagentChainFollow : public engine::Component {
public:
    /// The link's chain component, made to follow from now on; null when `link` has none.
    static MagentChain* Attach(engine::GameObject& link);
    /// Stretches the link once towards its target; nothing when the target is gone.
    static void Stretch(MagentChain& chain);

protected:
    void LateUpdate() override;
};

}  // namespace Vyx

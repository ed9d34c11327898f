#pragma once

#include "engine/Component.h"

namespace Vyx {

/// Draws a child renderer together with its parent's: copies the parent renderer's sorting
/// layer and order before the first frame.
class SortRender : public engine::Component {
protected:
    void Start() override;
};

}  // namespace Vyx

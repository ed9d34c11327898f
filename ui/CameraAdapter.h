#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace Vyx {

/// Keeps at least the design's horizontal view on screens narrower than the design: widens the
/// camera's view once, before its first frame.
class CameraAdapter : public engine::Component {
public:
    std::int32_t baseWidth = 1080;
    std::int32_t baseHeight = 1920;

protected:
    void Start() override;
};

}  // namespace Vyx

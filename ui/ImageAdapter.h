#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace Vyx {

/// Sizes a scene UI image so that it covers the whole screen in its own proportions; once, when
/// its object is created. `baseWidth` is the UI width the image is fitted to.
class ImageAdapter : public engine::Component {
public:
    std::int32_t baseWidth = 750;

    /// The rule itself: the size for an image of `imageAspect` on a screen.
    struct Size {
        float width;
        float height;
    };
    static Size Fit(std::int32_t baseWidth, float imageAspect, int screenWidth, int screenHeight);

protected:
    void Awake() override;
};

}  // namespace Vyx

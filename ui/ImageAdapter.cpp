/*
 * Reads the image's natural proportions and the screen's at Awake, lets Fit choose which side is
 * matched to the screen while the other may overshoot, and applies that size to the image.
 */
#include "ui/ImageAdapter.h"

#include "engine/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/UiImage.h"

namespace Vyx {

ImageAdapter::Size ImageAdapter::Fit(std::int32_t baseWidth, float imageAspect, int screenWidth,
                                     int screenHeight) {
    const float screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // With baseWidth 750 on a 1080x1920 screen (aspect 0.5625), an image of aspect 0.5 keeps width
    // 750 and becomes 1500 high. One of aspect 1 takes the height 750 * 1920 / 1080 = 1333 and
    // becomes 1333 wide.
    if (imageAspect <= screenAspect) {
        return {static_cast<float>(baseWidth), static_cast<float>(baseWidth) / imageAspect};
    }
    // Whole units: the remainder of the division is dropped.
    const auto height = static_cast<std::int64_t>(baseWidth) * screenHeight / screenWidth;
    return {imageAspect * static_cast<float>(height), static_cast<float>(height)};
}

void ImageAdapter::Awake() {
    engine::UiImage* image = GetComponent<engine::UiImage>();
    // Positive sides are required because both divide: the height here, the resulting aspect in
    // Fit.
    if (image == nullptr || image->preferredWidth() <= 0.0f || image->preferredHeight() <= 0.0f) {
        engine::Log::Warning("ImageAdapter: needs an image with a natural size");
        return;
    }
    const Size size = Fit(baseWidth, image->preferredWidth() / image->preferredHeight(),
                          engine::Screen::width(), engine::Screen::height());
    image->SetRectSize(size.width, size.height);
}

}  // namespace Vyx

#pragma once

#include "engine/Component.h"

namespace engine {

/// An image element of the engine's own (scene) UI: a picture with its natural size and the
/// size of the rectangle it is drawn in.
class UiImage : public Component {
public:
    UiImage() = default;
    UiImage(float preferredWidth, float preferredHeight)
        : preferredWidth_(preferredWidth), preferredHeight_(preferredHeight) {}

    float preferredWidth() const { return preferredWidth_; }
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredSize(float width, float height) {
        preferredWidth_ = width;
        preferredHeight_ = height;
    }

    float width() const { return width_; }
    float height() const { return height_; }
    void SetRectSize(float width, float height) {
        width_ = width;
        height_ = height;
    }

private:
    float preferredWidth_ = 0.0f;
    float preferredHeight_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace engine

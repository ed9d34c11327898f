/*
 * Works out a camera's aspect on each call, so an unset one follows screen resizes.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"

namespace engine {

float Camera::aspect() const {
    if (aspect_ > 0.0f) {
        return aspect_;
    }
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

}  // namespace engine

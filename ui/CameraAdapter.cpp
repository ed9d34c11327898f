/*
 * Compares the screen's width-to-height ratio with the design's once at start and enlarges the
 * camera's view when the screen is narrower. Equal or wider screens leave the camera untouched.
 */
#include "ui/CameraAdapter.h"

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Vyx {

void CameraAdapter::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr || baseWidth <= 0 || baseHeight <= 0) {
        engine::Log::Warning("CameraAdapter: needs a camera and a positive design size");
        return;
    }
    const double design = static_cast<double>(baseWidth) / baseHeight;
    const double screen = static_cast<double>(engine::Screen::width()) / engine::Screen::height();
    if (screen >= design) {
        return;
    }
    // Always above 1 here: a 1080 by 2400 screen (0.45) against 1080 by 1920 (0.5625) gives 1.25,
    // so an orthographic size of 5 becomes 6.25.
    const double factor = design / screen;
    if (camera->orthographic()) {
        camera->SetOrthographicSize(static_cast<float>(camera->orthographicSize() * factor));
    } else {
        camera->SetFieldOfView(static_cast<float>(camera->fieldOfView() * factor));
    }
}

}  // namespace Vyx

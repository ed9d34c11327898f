#pragma once

#include "engine/Component.h"

namespace engine {

/// What a scene camera shows: an orthographic box of half-height `orthographicSize`, or a
/// perspective view of vertical angle `fieldOfView` (degrees).
class Camera : public Component {
public:
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    /// Width over height of the view; the screen's unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }

private:
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float aspect_ = 0.0f;
};

}  // namespace engine

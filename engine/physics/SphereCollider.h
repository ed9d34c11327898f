#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of `radius` around `center` (local space; scaled by the largest scale component).
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    /// A negative radius is logged and taken as its absolute value.
    void SetRadius(float radius);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

}  // namespace engine

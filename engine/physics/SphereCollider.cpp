/*
 * Keeps a sphere's radius and centre, announces each set through ShapeChanged and describes the
 * sphere in shape().
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius < 0.0f) {
        Log::Error("SphereCollider: negative radius on \"" + gameObject().name() +
                   "\", using its absolute value");
    }
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center_;
    // The constructor stores its radius unchecked, so a negative one, such as -0.5, is made
    // positive here.
    shape.radius = std::fabs(radius_);
    return shape;
}

}  // namespace engine

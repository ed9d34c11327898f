/*
 * Stores a box's full size and centre, asks for the body to be rebuilt on each change, and hands
 * out half extents as its shape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Log::Error("BoxCollider: negative size on \"" + gameObject().name() +
                   "\", using its absolute value");
    }
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center_;
    // The constructor stores its size unchecked, so the sign is dropped here too: -2 gives 1.
    shape.halfExtents = Vector3{std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)} * 0.5f;
    return shape;
}

}  // namespace engine

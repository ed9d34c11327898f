#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` around `center` (local space; scaled by the transform).
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size) : size_(size) {}

    const Vector3& size() const { return size_; }
    /// Negative components are logged and taken as their absolute value.
    void SetSize(const Vector3& size);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;

private:
    Vector3 size_ = Vector3::one();
    Vector3 center_;
};

}  // namespace engine

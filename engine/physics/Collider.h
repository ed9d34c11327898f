#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class Rigidbody;

/// Local shape of a collider, before the transform's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    /// Offset from the object's origin, in its local space.
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
};

/// Base of the colliders. With a Rigidbody on the same object the collider is that body's
/// shape; without one it is static (walls, floor). It takes part in the world only while it is
/// enabled and its object active: disabling takes effect at once (no contacts, no queries).
/// One collider per object: a second one on the same object is logged and ignored.
class Collider : public Component {
public:
    ~Collider() override;

    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);
    /// The Rigidbody this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    /// Subclasses call this when their shape changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    PhysicMaterial material_;
    /// Id of this collider's body in the physics world; 0 while it has none.
    std::uint32_t bodyId_ = 0;
};

}  // namespace engine

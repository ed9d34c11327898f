#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Vyx {

/// Physical settings of one box body, from PlayTuning.
struct BodySettings {
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    float mass = 1.0f;
    float friction = 0.3f;
    float bounciness = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool continuousCollision = false;
};

/// The rigid body and box collider of a field object, as the field sees them: velocities,
/// the kinematic switch, wake-up and the collider switch. The field touches bodies only through
/// this class, so moving onto the engine's Rigidbody and BoxCollider changes this file alone;
/// until they are there it keeps the state itself and the physics world is driven from outside.
class ItemBody : public engine::Component {
public:
    explicit ItemBody(BodySettings settings = {}) : settings_(settings) {}

    const BodySettings& settings() const { return settings_; }

    engine::Vector3 velocity() const { return velocity_; }
    void SetVelocity(engine::Vector3 velocity) { velocity_ = velocity; }
    engine::Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(engine::Vector3 velocity) { angularVelocity_ = velocity; }

    bool isKinematic() const { return settings_.isKinematic; }
    void SetIsKinematic(bool kinematic) { settings_.isKinematic = kinematic; }

    void WakeUp() { sleeping_ = false; }
    void Sleep() { sleeping_ = true; }
    bool IsSleeping() const { return sleeping_; }

    /// A disabled collider drops out of contacts and overlap queries at once.
    bool colliderEnabled() const { return colliderEnabled_; }
    void SetColliderEnabled(bool enabled) { colliderEnabled_ = enabled; }

    /// World-space half-size of the collider box.
    engine::Vector3 HalfExtents() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    BodySettings settings_;
    engine::Vector3 velocity_;
    engine::Vector3 angularVelocity_;
    bool sleeping_ = false;
    bool colliderEnabled_ = true;
};

}  // namespace Vyx

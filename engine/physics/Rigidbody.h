#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace engine {

struct PhysicsBody;
class PhysicsWorld;

/// Axes a body may not move or turn along (bit flags, combine with |).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) ==
           static_cast<std::uint32_t>(flag);
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Makes the object's collider a simulated body. Settings may be changed at any time; they are
/// kept while the object has no enabled collider and applied when it gets one.
/// Kinematic bodies follow their transform (tweens move them) and push dynamic ones; switching
/// kinematic on and off keeps the body, its contacts and the velocities last set or reached.
/// Moving the transform of a dynamic body teleports it at the next step (or query).
class Rigidbody : public Component {
public:
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;

    ~Rigidbody() override;

    Vector3 velocity() const;
    /// Ignored in the simulation while kinematic (kept for when it turns dynamic). Wakes it.
    void SetVelocity(const Vector3& velocity);
    /// Radians per second.
    Vector3 angularVelocity() const;
    /// Clamped to maxAngularVelocity. Wakes the body.
    void SetAngularVelocity(const Vector3& angularVelocity);

    float mass() const { return mass_; }
    /// A mass that is not positive and finite is logged and refused.
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    /// Linear damping per second (v *= 1 / (1 + dt * drag) each step).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float maxAngularVelocity);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// Swept tests for fast bodies so they cannot pass through thin walls (on by default).
    bool continuousCollision() const { return continuousCollision_; }
    void SetContinuousCollision(bool continuous);

    void WakeUp();
    /// Puts the body to rest (velocities zeroed) until something touches or wakes it.
    void Sleep();
    /// True while the body exists in the world and rests.
    bool IsSleeping() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    /// Pushes the settings into the body, if there is one.
    void SettingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool continuousCollision_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    /// The velocities while the body is not simulated as dynamic (no body yet, or kinematic).
    Vector3 heldVelocity_;
    Vector3 heldAngularVelocity_;
    /// Id of the body in the physics world; 0 while there is none.
    std::uint32_t bodyId_ = 0;
    /// The last lookup of that body (velocities are read many times a step) and the world
    /// it was made in; good while no world has dropped a body since `bodyLookupEpoch_`.
    mutable PhysicsBody* bodyLookup_ = nullptr;
    mutable const PhysicsWorld* bodyLookupWorld_ = nullptr;
    mutable std::uint64_t bodyLookupEpoch_ = 0;
};

}  // namespace engine

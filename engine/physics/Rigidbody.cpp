/*
 * Holds a body's settings and velocities on the component and carries them to its Bullet body
 * whenever the current world has one. Velocity reads come from Bullet while the body is dynamic
 * and from the held values otherwise. Mass, damping, constraints and the like are stored first,
 * then SettingsChanged asks the world for a rebuild. Forces have no held form, so they are dropped
 * without a dynamic body.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Null for a missing world, a missing body and a kinematic body alike, so callers need one check
// before they fall back on the held values.
PhysicsBody* DynamicBodyOf(const Rigidbody& rigidbody) {
    PhysicsWorld* world = PhysicsWorld::Current();
    PhysicsBody* body = world != nullptr ? world->BodyOf(rigidbody) : nullptr;
    return body != nullptr && body->kind == PhysicsBody::Kind::Dynamic ? body : nullptr;
}

// Shortens without turning: (0, 10, 0) with a max of 7 is scaled by 0.7 to (0, 7, 0). A vector
// within max comes back unchanged, so a zero one is never divided by.
Vector3 ClampMagnitude(const Vector3& v, float max) {
    const float magnitude = v.magnitude();
    return magnitude > max && magnitude > 0.0f ? v * (max / magnitude) : v;
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::~Rigidbody() = default;

Vector3 Rigidbody::velocity() const {
    const PhysicsBody* body = DynamicBodyOf(*this);
    return body != nullptr ? bullet::FromBullet(body->body->getLinearVelocity()) : heldVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Refused before anything is stored, so the held value and the body both keep their last
    // velocity.
    if (!IsFinite(velocity)) {
        Log::Error("Rigidbody: velocity that is not finite refused");
        return;
    }
    // Stored even when a dynamic body takes it too, and before frozen axes are masked out.
    heldVelocity_ = velocity;
    if (PhysicsBody* body = DynamicBodyOf(*this); body != nullptr) {
        // Frozen axes: Bullet's factors apply to impulses only, not to a set velocity.
        body->body->setLinearVelocity(bullet::ToBullet(velocity) * body->body->getLinearFactor());
        // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
        body->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const PhysicsBody* body = DynamicBodyOf(*this);
    return body != nullptr ? bullet::FromBullet(body->body->getAngularVelocity())
                           : heldAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!IsFinite(angularVelocity)) {
        Log::Error("Rigidbody: angular velocity that is not finite refused");
        return;
    }
    // The held value is the clamped one, so the limit also covers a spin set while there is no
    // dynamic body.
    heldAngularVelocity_ = ClampMagnitude(angularVelocity, maxAngularVelocity_);
    if (PhysicsBody* body = DynamicBodyOf(*this); body != nullptr) {
        body->body->setAngularVelocity(bullet::ToBullet(heldAngularVelocity_) *
                                       body->body->getAngularFactor());
        body->body->activate(true);
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN, which fails every comparison, is refused with zero and
    // negatives.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody: mass " + std::to_string(mass) + " refused, keeping " +
                   std::to_string(mass_));
        return;
    }
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // An unchanged value returns here and spares the body a rebuild.
    if (isKinematic_ == isKinematic) {
        return;
    }
    isKinematic_ = isKinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    // Finiteness is tested first because std::max would hand a NaN back. Negative drag, say -2,
    // becomes 0, since it would speed the body up.
    drag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::isfinite(angularDrag) ? std::max(angularDrag, 0.0f) : 0.0f;
    SettingsChanged();
}

void Rigidbody::SetMaxAngularVelocity(float maxAngularVelocity) {
    // A limit that is not finite falls back to the default, not to 0, which would stop all spin.
    maxAngularVelocity_ = std::isfinite(maxAngularVelocity) ? std::max(maxAngularVelocity, 0.0f)
                                                            : kDefaultMaxAngularVelocity;
    // Brings the present spin under the new limit: lowering it to 3 slows a spin of 5 to 3. This
    // goes through the setter, so it also wakes a dynamic body.
    SetAngularVelocity(ClampMagnitude(angularVelocity(), maxAngularVelocity_));
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

void Rigidbody::SetContinuousCollision(bool continuous) {
    continuousCollision_ = continuous;
    SettingsChanged();
}

void Rigidbody::WakeUp() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (PhysicsBody* body = world != nullptr ? world->BodyOf(*this) : nullptr; body != nullptr) {
        body->body->activate(true);
    }
}

void Rigidbody::Sleep() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (PhysicsBody* body = world != nullptr ? world->BodyOf(*this) : nullptr; body != nullptr) {
        // A kinematic body keeps its held velocities for when it turns dynamic.
        if (body->kind == PhysicsBody::Kind::Dynamic) {
            body->body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body->body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            heldVelocity_ = Vector3::zero();
            heldAngularVelocity_ = Vector3::zero();
        }
        body->body->setActivationState(ISLAND_SLEEPING);
    }
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* world = PhysicsWorld::Current();
    const PhysicsBody* body = world != nullptr ? world->BodyOf(*this) : nullptr;
    // False also when there is no body, so it does not prove that something is moving.
    return body != nullptr && !body->body->isActive();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!IsFinite(force)) {
        Log::Error("Rigidbody: force that is not finite refused");
        return;
    }
    PhysicsBody* body = DynamicBodyOf(*this);
    if (body == nullptr) {
        return;
    }
    btRigidBody& rb = *body->body;
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(bullet::ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: 10 on a mass of 2
            // applies 20 and accelerates by 10.
            rb.applyCentralForce(bullet::ToBullet(force * mass_));
            break;
        case ForceMode::Impulse:
            // Changes the velocity at once, divided by mass: 6 on a mass of 2 adds 3.
            rb.applyCentralImpulse(bullet::ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            // Mass plays no part here. Bullet's impulse path is bypassed, so frozen axes are
            // masked by hand.
            rb.setLinearVelocity(rb.getLinearVelocity() +
                                 bullet::ToBullet(force) * rb.getLinearFactor());
            break;
    }
    rb.activate(true);
}

void Rigidbody::Awake() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr) {
        world->RefreshBodiesOf(gameObject());
    }
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr) {
        world->RefreshBodiesOf(gameObject());
    }
}

void Rigidbody::SettingsChanged() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // With no body there is nothing to push; the stored settings wait for one.
    if (PhysicsBody* body = world != nullptr ? world->BodyOf(*this) : nullptr; body != nullptr) {
        Collider* collider = body->collider.Get();
        if (collider != nullptr) {
            world->Rebuild(*collider);
        }
    }
}

}  // namespace engine

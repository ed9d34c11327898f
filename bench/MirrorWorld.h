#pragma once

// The game's physics bodies stepped again in a bare Bullet world: what a frame of the game is
// set against. The game's world is copied just before each of its steps, so the bare world
// steps the very bodies in the very state the game's Bullet step had, with nothing on top.

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/physics/WorldSettings.h"

namespace bench {

/// One rigid body as Bullet holds it just before a step.
struct BodyState {
    /// The game's body; the same key in consecutive steps is the same body.
    const btCollisionObject* key = nullptr;
    bool sphere = false;
    btVector3 halfExtents;  // boxes, margin included
    float radius = 0;       // spheres
    float mass = 0;         // 0: static or kinematic
    int collisionFlags = 0;
    int flags = 0;
    int filterGroup = 0;
    int filterMask = 0;
    btTransform pose;
    btTransform interpolationPose;
    btVector3 linearVelocity;
    btVector3 angularVelocity;
    btVector3 interpolationLinearVelocity;
    btVector3 interpolationAngularVelocity;
    btVector3 linearFactor;
    btVector3 angularFactor;
    btVector3 gravity;
    btVector3 totalForce;
    btVector3 totalTorque;
    float friction = 0;
    float restitution = 0;
    float linearDamping = 0;
    float angularDamping = 0;
    float linearSleepThreshold = 0;
    float angularSleepThreshold = 0;
    float ccdMotionThreshold = 0;
    float ccdSweptSphereRadius = 0;
    int activationState = 0;
    float deactivationTime = 0;
};

/// Every rigid body of `world`, in the world's order.
std::vector<BodyState> CaptureBodies(const btDiscreteDynamicsWorld& world);

/// A bare Bullet world that takes the bodies of one recorded step after another: bodies the
/// game removed go, new ones come, and all take the recorded state before Bullet steps them.
class MirrorWorld {
public:
    explicit MirrorWorld(const btVector3& gravity);
    ~MirrorWorld();
    MirrorWorld(const MirrorWorld&) = delete;
    MirrorWorld& operator=(const MirrorWorld&) = delete;

    /// Takes `bodies`, then steps once by `dt`; returns the time of Bullet's step alone.
    std::chrono::nanoseconds Step(const std::vector<BodyState>& bodies, float dt);
    /// Steps its bodies as they are, with nothing taken from the game.
    std::chrono::nanoseconds StepOn(float dt);

    int bodyCount() const { return world_.getNumCollisionObjects(); }
    /// Its bodies as they are now, keyed by the game's bodies they copy.
    std::vector<BodyState> Bodies() const;

private:
    struct Body {
        BodyState built;  // what the body was made from: a change of shape or kind remakes it
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> body;
    };

    void Take(const std::vector<BodyState>& bodies);
    Body Make(const BodyState& state);
    void Remove(Body& body);

    btDefaultCollisionConfiguration configuration_{engine::world_settings::CollisionPools()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<Body> bodies_;
};

}  // namespace bench

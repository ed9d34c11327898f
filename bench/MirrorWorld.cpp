/*
 * Copies the state of rigid bodies out of one Bullet world and sets it on bodies in another, so
 * that the second world's step can be timed alone. Take matches the captured states by key with
 * the bodies already held, removes those that are gone or made differently, builds new ones and
 * overwrites the state of each; StepOn then runs and times Bullet. Capture and Apply are
 * counterparts: a state field read in one but not set in the other would let the two worlds drift
 * apart. A key is the source body's address, used only for comparison here and never dereferenced.
 */
#include "bench/MirrorWorld.h"

#include <unordered_map>

namespace bench {
namespace {

// The body must already be in a world, because the filter group and mask are read through its
// broadphase handle. Any shape that is not a sphere is cast to a box without a check, so callers
// may pass only spheres and boxes.
BodyState Capture(const btRigidBody& body) {
    BodyState s;
    s.key = &body;
    const btCollisionShape& shape = *body.getCollisionShape();
    s.sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (s.sphere) {
        s.radius = static_cast<const btSphereShape&>(shape).getRadius();
    } else {
        s.halfExtents = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    }
    // Bullet keeps the inverse mass, with 0 for bodies that forces cannot move; 0.5 gives a mass
    // of 2, and 0 stays 0 instead of dividing by zero.
    s.mass = body.getInvMass() > 0 ? 1.0f / body.getInvMass() : 0.0f;
    s.collisionFlags = body.getCollisionFlags();
    s.flags = body.getFlags();
    s.filterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
    s.filterMask = body.getBroadphaseHandle()->m_collisionFilterMask;
    s.pose = body.getWorldTransform();
    s.interpolationPose = body.getInterpolationWorldTransform();
    s.linearVelocity = body.getLinearVelocity();
    s.angularVelocity = body.getAngularVelocity();
    s.interpolationLinearVelocity = body.getInterpolationLinearVelocity();
    s.interpolationAngularVelocity = body.getInterpolationAngularVelocity();
    s.linearFactor = body.getLinearFactor();
    s.angularFactor = body.getAngularFactor();
    s.gravity = body.getGravity();
    s.totalForce = body.getTotalForce();
    s.totalTorque = body.getTotalTorque();
    s.friction = body.getFriction();
    s.restitution = body.getRestitution();
    s.linearDamping = body.getLinearDamping();
    s.angularDamping = body.getAngularDamping();
    s.linearSleepThreshold = body.getLinearSleepingThreshold();
    s.angularSleepThreshold = body.getAngularSleepingThreshold();
    s.ccdMotionThreshold = body.getCcdMotionThreshold();
    s.ccdSweptSphereRadius = body.getCcdSweptSphereRadius();
    s.activationState = body.getActivationState();
    s.deactivationTime = body.getDeactivationTime();
    return s;
}

// What a body is made from; anything else is state it takes before every step.
bool SameMake(const BodyState& a, const BodyState& b) {
    // Floats are compared exactly: an unchanged source body gives the same bits in each capture.
    // The body flags are left out because Apply can set them on an existing body.
    return a.key == b.key && a.sphere == b.sphere && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.mass == b.mass && a.collisionFlags == b.collisionFlags &&
           a.filterGroup == b.filterGroup && a.filterMask == b.filterMask;
}

void Apply(btRigidBody& body, const BodyState& s) {
    body.setWorldTransform(s.pose);
    body.setInterpolationWorldTransform(s.interpolationPose);
    body.setLinearVelocity(s.linearVelocity);
    body.setAngularVelocity(s.angularVelocity);
    body.setInterpolationLinearVelocity(s.interpolationLinearVelocity);
    body.setInterpolationAngularVelocity(s.interpolationAngularVelocity);
    body.setFlags(s.flags);
    body.setLinearFactor(s.linearFactor);
    body.setAngularFactor(s.angularFactor);
    body.setFriction(s.friction);
    body.setRestitution(s.restitution);
    body.setDamping(s.linearDamping, s.angularDamping);
    body.setSleepingThresholds(s.linearSleepThreshold, s.angularSleepThreshold);
    body.setCcdMotionThreshold(s.ccdMotionThreshold);
    body.setCcdSweptSphereRadius(s.ccdSweptSphereRadius);
    // Gravity is set per body, since a body may have its own value that differs from the world's.
    if (s.mass > 0) {
        body.setGravity(s.gravity);
    }
    // The apply calls add to the running totals, so these are cleared first; otherwise forces left
    // on a kept body would count twice.
    body.clearForces();
    body.applyCentralForce(s.totalForce);
    body.applyTorque(s.totalTorque);
    // The forced setter is needed because Bullet's plain one refuses to leave the states that
    // disable deactivation or simulation.
    body.forceActivationState(s.activationState);
    body.setDeactivationTime(s.deactivationTime);
}

}  // namespace

std::vector<BodyState> CaptureBodies(const btDiscreteDynamicsWorld& world) {
    std::vector<BodyState> bodies;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    bodies.reserve(static_cast<size_t>(objects.size()));
    for (int i = 0; i < objects.size(); ++i) {
        // Objects that are not rigid bodies, such as ghost objects, upcast to null and are
        // skipped, so the result can be shorter than the object array.
        if (const btRigidBody* body = btRigidBody::upcast(objects[i]); body != nullptr) {
            bodies.push_back(Capture(*body));
        }
    }
    return bodies;
}

MirrorWorld::MirrorWorld(const btVector3& gravity) {
    world_.setGravity(gravity);
}

MirrorWorld::~MirrorWorld() {
    // Bullet holds raw pointers to the bodies, and bodies_ is destroyed before world_, so each
    // body must leave the world here first.
    for (Body& body : bodies_) {
        Remove(body);
    }
}

std::vector<BodyState> MirrorWorld::Bodies() const {
    std::vector<BodyState> now;
    now.reserve(bodies_.size());
    for (const Body& body : bodies_) {
        now.push_back(Capture(*body.body));
        // Capture keys the state by the mirror's own body; the source key replaces it so that
        // callers can match the result with their recording.
        now.back().key = body.built.key;
    }
    return now;
}

std::chrono::nanoseconds MirrorWorld::Step(const std::vector<BodyState>& bodies, float dt) {
    // Matching and copying finish before StepOn starts its clock, so their cost stays out of the
    // returned time.
    Take(bodies);
    return StepOn(dt);
}

std::chrono::nanoseconds MirrorWorld::StepOn(float dt) {
    const auto start = std::chrono::steady_clock::now();
    // With zero substeps allowed, Bullet takes one step of exactly dt and does not accumulate or
    // interpolate time.
    world_.stepSimulation(dt, 0, dt);
    return std::chrono::steady_clock::now() - start;
}

// Keys in the list must be distinct: a repeated key would find its body already moved out and
// leave Apply a null one. The new order of bodies_ follows the list.
void MirrorWorld::Take(const std::vector<BodyState>& bodies) {
    std::unordered_map<const btCollisionObject*, size_t> have;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        have.emplace(bodies_[i].built.key, i);
    }
    std::vector<bool> kept(bodies_.size(), false);
    for (const BodyState& state : bodies) {
        const auto it = have.find(state.key);
        // A known key with a different make, say a radius going from 0.5 to 0.6, is not kept: the
        // old body is removed below and a new one is made.
        if (it != have.end() && SameMake(bodies_[it->second].built, state)) {
            kept[it->second] = true;
        }
    }
    // Bodies go before new ones come, as in the game's sync.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (!kept[i]) {
            Remove(bodies_[i]);
        }
    }
    std::vector<Body> next;
    next.reserve(bodies.size());
    for (const BodyState& state : bodies) {
        const auto it = have.find(state.key);
        if (it != have.end() && kept[it->second]) {
            // Only the owning pointers move; the body and shape keep their addresses, so the
            // world's pointers to them stay valid.
            next.push_back(std::move(bodies_[it->second]));
        } else {
            next.push_back(Make(state));
        }
        Apply(*next.back().body, state);
    }
    bodies_ = std::move(next);
}

MirrorWorld::Body MirrorWorld::Make(const BodyState& state) {
    Body made{state, nullptr, nullptr};
    if (state.sphere) {
        made.shape = std::make_unique<btSphereShape>(state.radius);
    } else {
        // Bullet's box constructor expects half extents with the margin included, which is how
        // Capture read them.
        made.shape = std::make_unique<btBoxShape>(state.halfExtents);
    }
    // Inertia stays zero for mass 0, which Bullet treats as a body that cannot be turned.
    btVector3 inertia(0, 0, 0);
    if (state.mass > 0) {
        made.shape->calculateLocalInertia(state.mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(state.mass, nullptr, made.shape.get(), inertia);
    // This pose counts because the motion state is null; with one, Bullet would ask it for the
    // start transform.
    info.m_startWorldTransform = state.pose;
    made.body = std::make_unique<btRigidBody>(info);
    // Both kinds of flags go in before the body is added, since addRigidBody looks at them to
    // decide on world gravity and on whether the body is static.
    made.body->setCollisionFlags(state.collisionFlags);
    made.body->setFlags(state.flags);
    world_.addRigidBody(made.body.get(), state.filterGroup, state.filterMask);
    return made;
}

void MirrorWorld::Remove(Body& body) {
    // A slot whose body was moved out or already removed is null and is passed over. The world
    // lets go of the body before it is freed.
    if (body.body != nullptr) {
        world_.removeRigidBody(body.body.get());
        body.body.reset();
    }
}

}  // namespace bench

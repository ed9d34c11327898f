#pragma once

// Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/Collision.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct PhysicsBody;

/// Turns Bullet's contact manifolds into begin/persist/end events by diffing the touching
/// pairs of each step against the previous one. Pairs are keyed and sorted by body ids, so the
/// order does not depend on addresses. Buffers are reused: no allocation in steady state.
class ContactTracker {
public:
    ContactTracker();

    /// Gathers the events of the step that just ran.
    void Gather(const btCollisionDispatcher& dispatcher);
    /// Sends the gathered events to both objects of each pair, lower body id first, and
    /// forgets them. An event is skipped once either object is destroyed.
    void Deliver();
    /// Copies the points still unread from Bullet's manifolds: called before a body leaves the
    /// world (its manifolds go with it) and before the next step changes them.
    void KeepPoints();
    /// A body was built or left the world: the next gathering cannot trust that unchanged
    /// manifolds mean unchanged pairs.
    void BodiesChanged() { bodiesChanged_ = true; }
    void Clear();

private:
    struct Touch {
        std::uint64_t key;
        const btPersistentManifold* manifold;
        /// Bodies in key order (a has the lower id).
        const PhysicsBody* a;
        const PhysicsBody* b;
        bool operator==(const Touch&) const = default;
    };
    /// One side of a pair: the rigid body is taken from the physics body, not looked up again
    /// for every event.
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
    };
    struct Pair {
        std::uint64_t key;
        Side a;
        Side b;
    };
    /// One event, seen from body a; body b's view is the mirror.
    struct Event {
        // Built in place in the event list: a step gathers one for every pair that stays.
        Event(CollisionPhase eventPhase, const Side& sideA, const Side& sideB)
            : phase(eventPhase), a(sideA), b(sideB) {}

        CollisionPhase phase;
        /// +1 when body a is the manifold's body0: Bullet's normal points from body1 to body0.
        float sign = 1.0f;
        Side a;
        Side b;
        Vector3 relativeVelocity{};
        Vector3 impulse{};
        /// A persisting contact's points are read from its manifold only once an object
        /// listens (in a resting pile hardly any does); null once read.
        const btPersistentManifold* unread = nullptr;
        /// Its points, once read: contactCount of them from firstPoint on in its list's points.
        std::uint32_t firstPoint = 0;
        std::uint32_t contactCount = 0;
    };
    /// Events and the points read for them, kept apart: most events are never asked for
    /// theirs, and an event stays small enough to be built and sent through two cache lines.
    struct EventList {
        std::vector<Event> events;
        std::vector<ContactPoint> points;
        void Clear() {
            events.clear();
            points.clear();
        }
    };

    static Side SideOf(const PhysicsBody& body);
    /// Answers whether the touches are the previous step's.
    bool CollectTouches(const btCollisionDispatcher& dispatcher);
    /// Whether the manifolds hold the previous step's touches, in the same order; only while
    /// no body was built or left the world.
    bool SameTouches(const btCollisionDispatcher& dispatcher) const;
    /// The same pairs touch as in the previous step: only their persist events.
    void AddStays();
    void AddEvent(CollisionPhase phase, const Touch& touch);
    void AddExit(const Pair& pair);
    /// Reads the event's points into the list's points: never past their capacity (see
    /// Deliver), as a contact being sent points into them.
    static void ReadPoints(Event& event, std::vector<ContactPoint>& points);
    static void Send(Engine& engine, Event& event, std::vector<ContactPoint>& points, bool toA);

    /// Touching manifolds in Bullet's order, this step's and the previous step's.
    std::vector<Touch> seen_;
    std::vector<Touch> lastSeen_;
    /// The touches by pair key.
    std::vector<Touch> touches_;
    std::vector<Pair> pairs_;
    std::vector<Pair> nextPairs_;
    EventList events_;
    EventList delivering_;
    bool bodiesChanged_ = true;
};

}  // namespace engine

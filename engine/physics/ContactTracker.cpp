#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

std::uint64_t PairKey(std::uint32_t low, std::uint32_t high) {
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

const PhysicsBody& BodyOf(const btCollisionObject* object) {
    return *static_cast<const PhysicsBody*>(object->getUserPointer());
}

Vector3 VelocityOf(const PhysicsBody& body) {
    return body.velocityBeforeStep;
}

// A static body never counts as awake (Bullet keeps it sleeping).
bool EitherAwake(const PhysicsBody& a, const PhysicsBody& b) {
    return a.body->isActive() || b.body->isActive();
}

// A full lane of 80 cubes touches a couple of hundred pairs: reserved up front, a new world's
// first steps do not grow the buffers.
constexpr std::size_t kReservedPairs = 256;

}  // namespace

ContactTracker::ContactTracker() {
    seen_.reserve(kReservedPairs);
    lastSeen_.reserve(kReservedPairs);
    touches_.reserve(kReservedPairs);
    pairs_.reserve(kReservedPairs);
    nextPairs_.reserve(kReservedPairs);
    for (EventList* list : {&events_, &delivering_}) {
        list->events.reserve(kReservedPairs);
        list->points.reserve(kReservedPairs * Collision::kMaxContacts);
    }
}

ContactTracker::Side ContactTracker::SideOf(const PhysicsBody& body) {
    return {body.collider, body.rigidbody};
}

void ContactTracker::Gather(const btCollisionDispatcher& dispatcher) {
    const bool sameTouches = CollectTouches(dispatcher);
    const bool sameBodies = !std::exchange(bodiesChanged_, false);
    if (sameTouches && sameBodies) {
        AddStays();
        return;
    }
    nextPairs_.clear();
    std::size_t old = 0;
    for (const Touch& touch : touches_) {
        while (old < pairs_.size() && pairs_[old].key < touch.key) {
            AddExit(pairs_[old++]);
        }
        const bool known = old < pairs_.size() && pairs_[old].key == touch.key;
        if (known) {
            ++old;
            if (EitherAwake(*touch.a, *touch.b)) {
                AddEvent(CollisionPhase::Stay, touch);
            }
        } else {
            AddEvent(CollisionPhase::Enter, touch);
        }
        nextPairs_.push_back({touch.key, SideOf(*touch.a), SideOf(*touch.b)});
    }
    while (old < pairs_.size()) {
        AddExit(pairs_[old++]);
    }
    pairs_.swap(nextPairs_);
}

void ContactTracker::AddStays() {
    // The pairs are the touches' keys, with sides taken from the same bodies as before.
    for (const Touch& touch : touches_) {
        if (EitherAwake(*touch.a, *touch.b)) {
            AddEvent(CollisionPhase::Stay, touch);
        }
    }
}

bool ContactTracker::SameTouches(const btCollisionDispatcher& dispatcher) const {
    std::size_t next = 0;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) {
            continue;
        }
        if (next == lastSeen_.size()) {
            return false;
        }
        const Touch& last = lastSeen_[next++];
        const PhysicsBody* body0 = &BodyOf(manifold->getBody0());
        const PhysicsBody* body1 = &BodyOf(manifold->getBody1());
        if (last.manifold != manifold || !((body0 == last.a && body1 == last.b) ||
                                           (body0 == last.b && body1 == last.a))) {
            return false;
        }
    }
    return next == lastSeen_.size();
}

bool ContactTracker::CollectTouches(const btCollisionDispatcher& dispatcher) {
    // With no body built or gone since, the same bodies are the same ids: the previous step's
    // touches can be recognised in place, before anything is copied.
    if (!bodiesChanged_ && SameTouches(dispatcher)) {
        return true;
    }
    seen_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) {
            continue;
        }
        const PhysicsBody* a = &BodyOf(manifold->getBody0());
        const PhysicsBody* b = &BodyOf(manifold->getBody1());
        if (b->id < a->id) {
            std::swap(a, b);
        }
        seen_.push_back({PairKey(a->id, b->id), manifold, a, b});
    }
    // Bullet keeps its manifolds in order while their pairs last: the same touches as in the
    // previous step are already sorted.
    if (seen_ == lastSeen_) {
        return true;
    }
    lastSeen_.swap(seen_);
    touches_.assign(lastSeen_.begin(), lastSeen_.end());
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& l, const Touch& r) { return l.key < r.key; });
    // One manifold per pair is all convex shapes produce; drop any repeat all the same.
    touches_.erase(std::unique(touches_.begin(), touches_.end(),
                               [](const Touch& l, const Touch& r) { return l.key == r.key; }),
                   touches_.end());
    return false;
}

void ContactTracker::AddEvent(CollisionPhase phase, const Touch& touch) {
    Event& event = events_.events.emplace_back(phase, SideOf(*touch.a), SideOf(*touch.b));
    event.relativeVelocity = VelocityOf(*touch.b) - VelocityOf(*touch.a);
    event.unread = touch.manifold;
    // Bullet's normal points from body1 towards body0; ours from b towards a.
    event.sign = touch.manifold->getBody0()->getUserPointer() == touch.a ? 1.0f : -1.0f;
    if (phase != CollisionPhase::Stay) {
        ReadPoints(event, events_.points);
    }
}

void ContactTracker::ReadPoints(Event& event, std::vector<ContactPoint>& points) {
    const btPersistentManifold& manifold = *event.unread;
    event.unread = nullptr;
    event.firstPoint = static_cast<std::uint32_t>(points.size());
    const int count = std::min<int>(manifold.getNumContacts(), Collision::kMaxContacts);
    for (int i = 0; i < count; ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        const Vector3 normal = bullet::FromBullet(point.m_normalWorldOnB) * event.sign;
        ContactPoint& out = points.emplace_back();
        out.point =
            bullet::FromBullet((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
        out.normal = normal;
        out.separation = point.getDistance();
        event.impulse += normal * point.getAppliedImpulse();
    }
    event.contactCount = static_cast<std::uint32_t>(count);
}

void ContactTracker::KeepPoints() {
    for (EventList* list : {&events_, &delivering_}) {
        for (Event& event : list->events) {
            if (event.unread != nullptr) {
                ReadPoints(event, list->points);
            }
        }
    }
}

void ContactTracker::AddExit(const Pair& pair) {
    events_.events.emplace_back(CollisionPhase::Exit, pair.a, pair.b);
}

void ContactTracker::Deliver() {
    std::swap(delivering_, events_);
    events_.Clear();
    // Every event's points are read at most once, so this room is never outgrown while a
    // contact being sent points into it.
    delivering_.points.reserve(delivering_.events.size() * Collision::kMaxContacts);
    Engine& engine = Engine::Instance();
    for (Event& event : delivering_.events) {
        Send(engine, event, delivering_.points, true);
        Send(engine, event, delivering_.points, false);
    }
    delivering_.Clear();
}

void ContactTracker::Clear() {
    touches_.clear();
    seen_.clear();
    lastSeen_.clear();
    pairs_.clear();
    nextPairs_.clear();
    events_.Clear();
    bodiesChanged_ = true;
}

void ContactTracker::Send(Engine& engine, Event& event, std::vector<ContactPoint>& points,
                          bool toA) {
    const Side& selfSide = toA ? event.a : event.b;
    const Side& otherSide = toA ? event.b : event.a;
    Collider* self = selfSide.collider.Get();
    if (self == nullptr) {
        return;
    }
    // Most persisting pairs rest in a pile whose objects have nothing to do with them: asked
    // first, as it is the cheapest way out.
    if (event.phase == CollisionPhase::Stay && !engine.HearsCollisionStay(self->gameObject())) {
        return;
    }
    Collider* other = otherSide.collider.Get();
    if (other == nullptr || self->gameObject().IsDestroyed() ||
        other->gameObject().IsDestroyed()) {
        return;
    }
    if (event.unread != nullptr) {
        ReadPoints(event, points);
    }
    const float sign = toA ? 1.0f : -1.0f;
    Collision collision;
    collision.gameObject = &other->gameObject();
    collision.collider = other;
    collision.rigidbody = otherSide.rigidbody.Get();
    collision.relativeVelocity = event.relativeVelocity * sign;
    collision.impulse = event.impulse * sign;
    collision.contactCount = event.contactCount;
    collision.points = points.data() + event.firstPoint;
    collision.normalSign = sign;
    engine.SendCollision(self->gameObject(), event.phase, collision);
}

}  // namespace engine

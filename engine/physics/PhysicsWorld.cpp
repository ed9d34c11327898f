/*
 * Runs the Bullet simulation behind colliders and rigidbodies and answers overlap queries against
 * it. Registering a collider builds a PhysicsBody, whose Bullet part is replaced when its shape,
 * scale or kind has to change. A step pushes changed transforms into Bullet, simulates, writes
 * dynamic poses back and gathers contacts, which are delivered by a separate call. Queries do the
 * same transform sync, then narrow broadphase candidates to exact hits. The body list stays sorted
 * by id and the list of live Bullet bodies by address, because both are binary searched.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/BlockPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/WorldSettings.h"

namespace engine {
namespace {

void* BulletAllocate(std::size_t size) {
    return BlockPool::Shared().Allocate(size);
}

void BulletFree(void* block) {
    BlockPool::Shared().Free(block);
}

// Before main, ahead of any Bullet object, since every block Bullet frees must come from the
// pool: steps reuse pooled blocks instead of the heap.
[[maybe_unused]] const bool gBulletPooled =
    (btAlignedAllocSetCustom(BulletAllocate, BulletFree), true);

// Set by the constructor and cleared by the destructor; it does not own the world.
PhysicsWorld* gCurrent = nullptr;
// Moves on whenever any world drops bodies or a world comes or goes: a Rigidbody's cached
// lookup from an earlier epoch may point at a freed body.
std::uint64_t gBodiesEpoch = 1;

constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};
// Below these speeds for kSleepDelay seconds a body falls asleep (Bullet's 0.8 / 1.0 / 2 s let
// slow slides stop abruptly and keep piles awake too long).
constexpr float kLinearSleepThreshold = 0.2f;
constexpr float kAngularSleepThreshold = 0.25f;
constexpr float kSleepDelay = 1.0f;
// Shapes never collapse to nothing (a scale-from-zero tween starts at 0).
constexpr float kMinExtent = 0.001f;
// Continuous collision: sweep once a step moves a body by more than this share of its
// smallest half extent, with a sphere of this share.
constexpr float kCcdMotionShare = 0.5f;
constexpr float kCcdSphereShare = 0.9f;

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vector3 AtLeast(const Vector3& v, float floor) {
    return {std::max(v.x, floor), std::max(v.y, floor), std::max(v.z, floor)};
}

float MaxComponent(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

// Bullet damps by (1 - d)^dt; the common engine rule is v / (1 + dt * drag) per step.
float DampingFor(float drag) {
    if (drag <= 0.0f) {
        return 0.0f;
    }
    const float dt = Time::kFixedDeltaTime;
    // Solves (1 - d)^dt = 1 / (1 + dt * drag) for d. With drag 1 and a step of 0.02 s, perStep is
    // 0.9804 and d = 1 - 0.9804^50, about 0.63. The result matches the rule only for steps of
    // kFixedDeltaTime.
    const float perStep = 1.0f / (1.0f + dt * drag);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

// A vector within the limit comes back untouched; the test against zero keeps the division away
// from a zero length.
Vector3 ClampMagnitude(const Vector3& v, float max) {
    const float magnitude = v.magnitude();
    return magnitude > max && magnitude > 0.0f ? v * (max / magnitude) : v;
}

// Turns freeze flags into Bullet's per-axis factors: 0 for a frozen axis, 1 for a free one.
btVector3 AxisFactors(RigidbodyConstraints constraints, RigidbodyConstraints x,
                      RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasFlag(constraints, x) ? 0.0f : 1.0f, HasFlag(constraints, y) ? 0.0f : 1.0f,
            HasFlag(constraints, z) ? 0.0f : 1.0f};
}

std::string NameOf(const Collider& collider) {
    return "\"" + collider.gameObject().name() + "\"";
}

// Gathers the owners of broadphase proxies. It relies on the user pointer that Build sets to the
// PhysicsBody, so an object added to the Bullet world by another route would need one too.
class HitCollector final : public btBroadphaseAabbCallback {
public:
    explicit HitCollector(std::vector<PhysicsBody*>& hits) : hits_(hits) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        hits_.push_back(static_cast<PhysicsBody*>(object->getUserPointer()));
        return true;
    }

private:
    std::vector<PhysicsBody*>& hits_;
};

OrientedBox BoxOf(const PhysicsBody& body) {
    const btTransform& pose = body.body->getWorldTransform();
    return {bullet::FromBullet(pose.getOrigin()), body.halfExtents,
            bullet::FromBullet(pose.getRotation())};
}

Sphere SphereOf(const PhysicsBody& body) {
    return {bullet::FromBullet(body.body->getWorldTransform().getOrigin()), body.radius};
}

// Picks the exact test by the body's shape. Mixed pairs exist only as sphere first, box second,
// hence the swapped arguments when a box volume meets a sphere body.
template <class Volume>
bool Touches(const Volume& volume, const PhysicsBody& body) {
    if (body.localShape.kind == ColliderShape::Kind::Sphere) {
        if constexpr (std::is_same_v<Volume, Sphere>) {
            return OverlapTest::Intersects(volume, SphereOf(body));
        } else {
            return OverlapTest::Intersects(SphereOf(body), volume);
        }
    }
    return OverlapTest::Intersects(volume, BoxOf(body));
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(
          std::make_unique<btDefaultCollisionConfiguration>(world_settings::CollisionPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    // A new world may get the address of a deleted one, so comparing world pointers alone could
    // not expose a stale cached lookup.
    ++gBodiesEpoch;
    // This is a global of Bullet, not a setting of one world, so it affects other Bullet worlds in
    // the process as well.
    gDeactivationTime = kSleepDelay;
    world_->setGravity(bullet::ToBullet(kDefaultGravity));
    // A full lane of 80 cubes with its walls, without growing in the frames that fill it.
    constexpr std::size_t kReservedBodies = 128;
    bodies_.reserve(kReservedBodies);
    inWorld_.reserve(kReservedBodies);
    hits_.reserve(kReservedBodies);
    if (gCurrent != nullptr) {
        Log::Warning("PhysicsWorld: a second world replaces the installed one");
    }
    gCurrent = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies leave the Bullet world before it goes; colliders forget their ids.
    for (const auto& body : bodies_) {
        if (Collider* collider = body->collider.Get(); collider != nullptr) {
            collider->bodyId_ = 0;
        }
        if (Rigidbody* rigidbody = body->rigidbody.Get(); rigidbody != nullptr) {
            rigidbody->bodyId_ = 0;
        }
        RemoveFromWorld(*body);
    }
    bodies_.clear();
    ++gBodiesEpoch;
    // A later world may have taken over as current; destroying this one must not unset it.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

Vector3 PhysicsWorld::gravity() const {
    return bullet::FromBullet(world_->getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    world_->setGravity(bullet::ToBullet(gravity));
    // Bullet only updates awake bodies; sleeping ones must get it too.
    for (const auto& body : bodies_) {
        // Bodies that ignore world gravity carry the flag from ApplyDynamicSettings and keep their
        // own gravity of zero.
        if (body->body && body->kind == PhysicsBody::Kind::Dynamic &&
            (body->body->getFlags() & BT_DISABLE_WORLD_GRAVITY) == 0) {
            body->body->setGravity(bullet::ToBullet(gravity));
        }
    }
}

// The order matters. Transforms are synced first so that Bullet starts from the current poses,
// velocities are recorded after that because a sync may replace bodies, and contacts are gathered
// once the step has produced them. Delivery is left to DeliverContacts.
void PhysicsWorld::Step(float dt) {
    if (!autoSimulation_) {
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        Log::Error("PhysicsWorld: step of " + std::to_string(dt) + " s skipped");
        return;
    }
    contacts_.KeepPoints();
    SyncTransforms();
    RecordVelocities();
    if (stepObserver_) {
        stepObserver_(*world_);
    }
    if (timeBulletSteps_) {
        const auto stepStart = std::chrono::steady_clock::now();
        // Zero substeps makes Bullet advance by exactly dt in one go, without accumulating
        // leftover time or interpolating poses.
        world_->stepSimulation(dt, 0, dt);
        bulletStepTime_ += std::chrono::steady_clock::now() - stepStart;
    } else {
        world_->stepSimulation(dt, 0, dt);
    }
    WriteBack();
    contacts_.Gather(*dispatcher_);
}

void PhysicsWorld::DeliverContacts() {
    contacts_.Deliver();
}

// Does nothing for a collider that already has an id. A second collider on the same object is
// refused with a warning and keeps id 0, so a later Unregister of it changes nothing in the world.
void PhysicsWorld::Register(Collider& collider) {
    if (collider.bodyId_ != 0) {
        return;
    }
    const GameObject& object = collider.gameObject();
    for (const auto& body : bodies_) {
        const Collider* existing = body->collider.Get();
        if (existing != nullptr && &existing->gameObject() == &object) {
            Log::Warning("Physics: " + NameOf(collider) +
                         " has a second collider; only the first one takes part");
            return;
        }
    }
    auto body = std::make_unique<PhysicsBody>();
    body->id = nextId_++;
    body->collider = &collider;
    collider.bodyId_ = body->id;
    Build(*body);
    bodies_.push_back(std::move(body));
}

// Saves a dynamic body's velocities in its Rigidbody before the body goes, so that a later Build
// can resume with them. The entry is freed here, hence the new epoch for cached lookups.
void PhysicsWorld::Unregister(Collider& collider) {
    const std::uint32_t id = collider.bodyId_;
    collider.bodyId_ = 0;
    const auto it = std::find_if(bodies_.begin(), bodies_.end(),
                                 [id](const auto& body) { return body->id == id; });
    if (id == 0 || it == bodies_.end()) {
        return;
    }
    PhysicsBody& body = **it;
    if (Rigidbody* rigidbody = body.rigidbody.Get(); rigidbody != nullptr) {
        if (body.kind == PhysicsBody::Kind::Dynamic) {
            rigidbody->heldVelocity_ = bullet::FromBullet(body.body->getLinearVelocity());
            rigidbody->heldAngularVelocity_ = bullet::FromBullet(body.body->getAngularVelocity());
        }
        rigidbody->bodyId_ = 0;
    }
    RemoveFromWorld(body);
    bodies_.erase(it);
    ++gBodiesEpoch;
}

void PhysicsWorld::Rebuild(Collider& collider) {
    if (PhysicsBody* body = FindBody(collider.bodyId_); body != nullptr) {
        Rebuild(*body);
    }
}

// Walks the whole list because the object's collider is found through its body; bodies of other
// objects stay as they are.
void PhysicsWorld::RefreshBodiesOf(const GameObject& object) {
    for (const auto& body : bodies_) {
        const Collider* collider = body->collider.Get();
        if (collider != nullptr && &collider->gameObject() == &object) {
            Rebuild(*body);
        }
    }
}

// Returns the Bullet-backed body of a rigidbody, or null. The lookup is cached in the Rigidbody
// and repeated when the epoch, world or id differs. Entries are held by pointer, so adding bodies
// does not invalidate the cache; erasing them does, which is why that moves the epoch on.
PhysicsBody* PhysicsWorld::BodyOf(const Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.bodyLookup_;
    // Bodies never move and ids are never reused: a live cached body with the id is the one.
    if (rigidbody.bodyLookupEpoch_ != gBodiesEpoch || rigidbody.bodyLookupWorld_ != this ||
        body == nullptr || body->id != rigidbody.bodyId_) {
        body = FindBody(rigidbody.bodyId_);
        rigidbody.bodyLookup_ = body;
        rigidbody.bodyLookupWorld_ = this;
        rigidbody.bodyLookupEpoch_ = gBodiesEpoch;
    }
    // An entry can exist with its Bullet body already removed, or belong to a different Rigidbody
    // by now; neither may be handed out.
    const bool owned = body != nullptr && body->body && body->rigidbody.Get() == &rigidbody;
    return owned ? body : nullptr;
}

PhysicsBody* PhysicsWorld::FindBody(std::uint32_t id) {
    // Ids grow with creation, so the list stays sorted.
    const auto it =
        std::lower_bound(bodies_.begin(), bodies_.end(), id,
                         [](const auto& body, std::uint32_t value) { return body->id < value; });
    return it != bodies_.end() && (*it)->id == id ? it->get() : nullptr;
}

// Creates shape and Bullet body from the collider's present state and adds them to the world. The
// entry must hold a live collider and no built body, as after Register's setup or RemoveFromWorld.
// Id and entry address stay the same across rebuilds, so ordering and cached lookups survive.
void PhysicsWorld::Build(PhysicsBody& body) {
    Collider& collider = *body.collider.Get();
    const Transform& transform = collider.transform();
    Rigidbody* rigidbody = collider.attachedRigidbody();
    body.rigidbody = rigidbody;
    body.kind = rigidbody == nullptr       ? PhysicsBody::Kind::Static
                : rigidbody->isKinematic() ? PhysicsBody::Kind::Kinematic
                                           : PhysicsBody::Kind::Dynamic;
    body.localShape = collider.shape();
    SizeFor(body, transform.lossyScale());
    if (body.localShape.kind == ColliderShape::Kind::Sphere) {
        body.shape = &body.sphere.emplace(body.radius);
    } else {
        body.shape = &body.box.emplace(bullet::ToBullet(body.halfExtents));
    }

    const bool dynamic = body.kind == PhysicsBody::Kind::Dynamic;
    // Bullet takes zero mass to mean immovable, so static and kinematic bodies both get it, and
    // their inertia stays zero.
    const float mass = dynamic ? rigidbody->mass() : 0.0f;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (dynamic) {
        body.shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape, inertia);
    body.syncedPosition = transform.position();
    body.syncedRotation = transform.rotation();
    // Bullet's origin is the centre of the shape, not the transform's position. With a local
    // centre of (0, 0.5, 0), scale 2 and no rotation, the body sits 1 unit above the transform.
    // WriteBack subtracts the same offset.
    info.m_startWorldTransform = btTransform(
        bullet::ToBullet(body.syncedRotation),
        bullet::ToBullet(body.syncedPosition +
                         body.syncedRotation * Vector3::Scale(body.scale, body.localShape.center)));
    info.m_friction = collider.material().friction;
    info.m_restitution = collider.material().bounciness;
    info.m_linearSleepingThreshold = kLinearSleepThreshold;
    info.m_angularSleepingThreshold = kAngularSleepThreshold;
    body.body.emplace(info);
    body.body->setUserIndex(static_cast<int>(body.id));
    body.body->setUserPointer(&body);
    if (body.kind == PhysicsBody::Kind::Kinematic) {
        body.body->setCollisionFlags(body.body->getCollisionFlags() |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    if (dynamic) {
        ApplyDynamicSettings(body, *rigidbody);
    }
    btRigidBody* added = &*body.body;
    world_->addRigidBody(added);
    contacts_.BodiesChanged();
    // Inserted in address order, which the binary searches in WakeTouching and RemoveFromWorld
    // depend on.
    inWorld_.insert(std::upper_bound(inWorld_.begin(), inWorld_.end(), added), added);
    if (dynamic && !rigidbody->useGravity()) {
        body.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    body.wasAwake = true;
    if (rigidbody != nullptr) {
        rigidbody->bodyId_ = body.id;
    }
}

// Applies drag, gravity use, frozen axes and sweeping, then restores the held velocities. The
// factors have to be set before the velocities, which are multiplied by them: motion held along a
// frozen axis is dropped.
void PhysicsWorld::ApplyDynamicSettings(PhysicsBody& body, const Rigidbody& rigidbody) {
    btRigidBody& rb = *body.body;
    rb.setDamping(DampingFor(rigidbody.drag()), DampingFor(rigidbody.angularDrag()));
    if (!rigidbody.useGravity()) {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    const RigidbodyConstraints constraints = rigidbody.constraints();
    rb.setLinearFactor(AxisFactors(constraints, RigidbodyConstraints::FreezePositionX,
                                   RigidbodyConstraints::FreezePositionY,
                                   RigidbodyConstraints::FreezePositionZ));
    rb.setAngularFactor(AxisFactors(constraints, RigidbodyConstraints::FreezeRotationX,
                                    RigidbodyConstraints::FreezeRotationY,
                                    RigidbodyConstraints::FreezeRotationZ));
    if (rigidbody.continuousCollision()) {
        SizeSweep(body);
    }
    rb.setLinearVelocity(bullet::ToBullet(rigidbody.heldVelocity_) * rb.getLinearFactor());
    rb.setAngularVelocity(bullet::ToBullet(ClampMagnitude(rigidbody.heldAngularVelocity_,
                                                          rigidbody.maxAngularVelocity())) *
                          rb.getAngularFactor());
}

// Negative scales count by their size. A box of half extents 0.5 at scale (-2, 1, 0) becomes (1,
// 0.5, 0.001). A sphere stays round by taking the largest axis: radius 0.5 at scale (1, 3, 2)
// gives 1.5. The signed scale is stored for comparison and for the centre offset.
void PhysicsWorld::SizeFor(PhysicsBody& body, const Vector3& scale) {
    body.scale = scale;
    const Vector3 size = Abs(scale);
    if (body.localShape.kind == ColliderShape::Kind::Sphere) {
        body.radius = std::max(body.localShape.radius * MaxComponent(size), kMinExtent);
        body.halfExtents = Vector3::one() * body.radius;
    } else {
        body.halfExtents = AtLeast(Vector3::Scale(body.localShape.halfExtents, size), kMinExtent);
        body.radius = body.halfExtents.magnitude();
    }
}

// Half extents of 0.5 give a threshold of 0.25 and a sweep sphere of radius 0.45. At a step of
// 0.02 s the sweep thus begins above 12.5 units per second.
void PhysicsWorld::SizeSweep(PhysicsBody& body) {
    const float smallest = std::min({body.halfExtents.x, body.halfExtents.y, body.halfExtents.z});
    body.body->setCcdMotionThreshold(smallest * kCcdMotionShare);
    body.body->setCcdSweptSphereRadius(smallest * kCcdSphereShare);
}

// Velocities are read before the removal destroys the Bullet body, and ApplyDynamicSettings puts
// them back. The old Rigidbody loses its id first, because Build may find a different one or none;
// if it is the same one, Build sets the id again.
void PhysicsWorld::Rebuild(PhysicsBody& body) {
    Rigidbody* old = body.rigidbody.Get();
    if (old != nullptr && body.kind == PhysicsBody::Kind::Dynamic) {
        old->heldVelocity_ = bullet::FromBullet(body.body->getLinearVelocity());
        old->heldAngularVelocity_ = bullet::FromBullet(body.body->getAngularVelocity());
    }
    if (old != nullptr) {
        old->bodyId_ = 0;
    }
    RemoveFromWorld(body);
    // The pair's manifold is rebuilt within the next step, so a touching pair persists.
    if (body.collider.Get() != nullptr) {
        Build(body);
    }
}

// Undoes Build but keeps the entry itself, and may be called on an entry that has no body. Contact
// points are kept and neighbours woken before the removal, since both depend on manifolds that the
// removal can release. The body is destroyed before the shape it points to.
void PhysicsWorld::RemoveFromWorld(PhysicsBody& body) {
    if (body.body) {
        btRigidBody* removed = &*body.body;
        contacts_.KeepPoints();
        WakeTouching(*removed);
        world_->removeRigidBody(removed);
        contacts_.BodiesChanged();
        inWorld_.erase(std::lower_bound(inWorld_.begin(), inWorld_.end(), removed));
    }
    body.body.reset();
    body.shape = nullptr;
    body.box.reset();
    body.sphere.reset();
}

// Brings the Bullet world in line with transforms, scales and destroyed objects. Entries are only
// emptied inside the loop and erased after it, so the iteration stays valid.
void PhysicsWorld::SyncTransforms() {
    // No transform changed and no object went since the last pass: this one would do nothing
    // (queries of one step mostly follow each other with nothing moved in between).
    const SyncMark mark{Transform::worldChangeCount(), detail::gSlotsReleased};
    if (mark == syncedMark_) {
        return;
    }
    // Stored before the loop: a change counted while the loop runs makes the next call do a full
    // pass instead of being skipped.
    syncedMark_ = mark;
    bool anyGone = false;
    for (const auto& entry : bodies_) {
        PhysicsBody& body = *entry;
        Collider* collider = body.collider.Get();
        if (collider == nullptr || collider->gameObject().IsDestroyed()) {
            // Destroyed: out of contacts and queries now, though freed only at frame end.
            RemoveFromWorld(body);
            anyGone = true;
            continue;
        }
        // The Rigidbody is gone but the collider lives on. Build then looks again and makes the
        // body static if none is attached.
        if (body.kind != PhysicsBody::Kind::Static && !body.rigidbody) {
            Rebuild(body);
            continue;
        }
        Transform& transform = collider->transform();
        if (!transform.TakeWorldChange()) {
            continue;
        }
        // A new scale needs a new shape. Build also reads the current position and rotation, so no
        // separate move follows.
        if (transform.lossyScale() != body.scale) {
            Rebuild(body);
            continue;
        }
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        // A transform can report a change and still end at the pose last synced; that is no move
        // and must not wake anything.
        if (position != body.syncedPosition || rotation != body.syncedRotation) {
            MoveBody(body, position, rotation);
        }
    }
    if (anyGone) {
        std::erase_if(bodies_, [](const auto& body) { return !body->body; });
        ++gBodiesEpoch;
    }
}

// Places an existing body at a new transform pose without rebuilding it. Velocities are left
// alone, so a dynamic body that is moved keeps its speed.
void PhysicsWorld::MoveBody(PhysicsBody& body, const Vector3& position,
                            const Quaternion& rotation) {
    const btTransform pose(
        bullet::ToBullet(rotation),
        bullet::ToBullet(position + rotation * Vector3::Scale(body.scale, body.localShape.center)));
    btRigidBody& rb = *body.body;
    rb.setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation start: Bullet derives its
    // velocity from the move, which is what pushes dynamic bodies.
    if (body.kind != PhysicsBody::Kind::Kinematic) {
        rb.setInterpolationWorldTransform(pose);
    }
    if (body.kind != PhysicsBody::Kind::Static) {
        // Forced, because Bullet's plain activate ignores kinematic objects.
        rb.activate(true);
    }
    // Manifolds still describe the contacts from before the move, so this wakes bodies that rested
    // on or against the old place and may now have lost their support.
    WakeTouching(rb);
    // Queries read the broadphase boxes directly; without this they would search the old place
    // until the next step.
    world_->updateSingleAabb(&rb);
    body.syncedPosition = position;
    body.syncedRotation = rotation;
}

// Dereferences each body unchecked, which holds because SyncTransforms has just erased the entries
// it emptied.
void PhysicsWorld::RecordVelocities() {
    for (const auto& body : bodies_) {
        body->velocityBeforeStep = bullet::FromBullet(body->body->getLinearVelocity());
    }
}

// Wakes the non-static bodies in contact with `body`. Sleeping bodies do not notice by themselves
// that a neighbour has moved or gone, and would stay hanging in the air.
void PhysicsWorld::WakeTouching(const btCollisionObject& body) {
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // A manifold without points means that the bounding boxes met but the shapes did not
        // touch.
        if (manifold->getNumContacts() == 0 || (a != &body && b != &body)) {
            continue;
        }
        // A body taken out of the world earlier in this sync may still sit in a manifold:
        // only wake bodies that are still ours, never through the manifold's pointer.
        const btCollisionObject* other = a == &body ? b : a;
        const auto live = std::lower_bound(inWorld_.begin(), inWorld_.end(), other);
        if (live != inWorld_.end() && *live == other && !(*live)->isStaticObject()) {
            (*live)->activate(true);
        }
    }
}

// Copies simulated poses to the transforms of dynamic bodies. Static and kinematic bodies are
// skipped because their transforms lead and Bullet follows.
void PhysicsWorld::WriteBack() {
    for (const auto& entry : bodies_) {
        PhysicsBody& body = *entry;
        if (body.kind != PhysicsBody::Kind::Dynamic) {
            continue;
        }
        btRigidBody& rb = *body.body;
        const bool awake = rb.isActive();
        // A body that fell asleep in this very step is still written once, since wasAwake holds
        // the state after the previous step. From then on it is skipped until it wakes.
        if (!awake && !body.wasAwake) {
            continue;
        }
        body.wasAwake = awake;
        if (const Rigidbody* rigidbody = body.rigidbody.Get(); rigidbody != nullptr) {
            const Vector3 spin = bullet::FromBullet(rb.getAngularVelocity());
            const float max = rigidbody->maxAngularVelocity();
            // Compares squares to spare the root. The limit is applied after the step, so it
            // governs the spin with which the next one starts.
            if (spin.sqrMagnitude() > max * max) {
                rb.setAngularVelocity(bullet::ToBullet(ClampMagnitude(spin, max)));
            }
        }
        const btTransform& pose = rb.getWorldTransform();
        const Quaternion rotation = bullet::FromBullet(pose.getRotation());
        const Vector3 origin = bullet::FromBullet(pose.getOrigin());
        Transform& transform = body.collider.Get()->transform();
        transform.SetPose(origin - rotation * Vector3::Scale(body.scale, body.localShape.center),
                          rotation);
        // Read back: the parent's inverse may round, and only a real move must count.
        body.syncedPosition = transform.position();
        body.syncedRotation = transform.rotation();
        // Consumes the change made by SetPose, so that the next sync does not take the
        // simulation's own result for a move by game code.
        transform.TakeWorldChange();
    }
}

// Fills hits_ with the bodies whose broadphase boxes meet the given bounds. These are candidates,
// not hits. The sort by id gives results in creation order, whatever order the tree yields.
void PhysicsWorld::BroadphaseHits(const Vector3& min, const Vector3& max) {
    hits_.clear();
    HitCollector collector(hits_);
    broadphase_->aabbTest(bullet::ToBullet(min), bullet::ToBullet(max), collector);
    std::sort(hits_.begin(), hits_.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; });
}

// Shared path of both queries; min and max must enclose the volume. The sync comes before the
// search because it can erase bodies that hits_ would point to. `accept` must not start another
// query on this world, which would refill hits_ during the loop.
template <class Volume>
void PhysicsWorld::Overlap(const Volume& volume, const Vector3& min, const Vector3& max,
                           int layerMask, std::vector<Collider*>& out,
                           const ColliderFilter& accept) {
    out.clear();
    SyncTransforms();
    BroadphaseHits(min, max);
    for (const PhysicsBody* body : hits_) {
        Collider* collider = body->collider.Get();
        // Cheapest test first: the layer bit, then the caller's filter, and the exact shape test
        // last.
        if (collider != nullptr && LayerMask::Contains(layerMask, collider->gameObject().layer()) &&
            (!accept || accept(*collider)) && Touches(volume, *body)) {
            out.push_back(collider);
        }
    }
}

void PhysicsWorld::OverlapSphere(const Sphere& sphere, int layerMask, std::vector<Collider*>& out) {
    const Vector3 reach = Vector3::one() * sphere.radius;
    Overlap(sphere, sphere.center - reach, sphere.center + reach, layerMask, out, nullptr);
}

// The bounds of a turned box are the summed absolute values of its rotated half axes. Half extents
// of 1 turned 45 degrees about y reach 0.707 + 0.707 = 1.414 along x and z, and 1 along y.
void PhysicsWorld::OverlapBox(const OrientedBox& box, int layerMask, std::vector<Collider*>& out,
                              const ColliderFilter& accept) {
    const Vector3 x = box.rotation * Vector3{box.halfExtents.x, 0.0f, 0.0f};
    const Vector3 y = box.rotation * Vector3{0.0f, box.halfExtents.y, 0.0f};
    const Vector3 z = box.rotation * Vector3{0.0f, 0.0f, box.halfExtents.z};
    const Vector3 reach = Abs(x) + Abs(y) + Abs(z);
    Overlap(box, box.center - reach, box.center + reach, layerMask, out, accept);
}

}  // namespace engine

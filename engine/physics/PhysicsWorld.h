#pragma once

// Internal to engine/physics; game code goes through Physics, Rigidbody and the colliders.

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/PhysicsSystem.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/OverlapTest.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

class GameObject;

/// The Bullet world: one body per enabled collider, kept in id (creation) order so that
/// stepping, contacts and queries run the same way every time. Main thread only.
class PhysicsWorld final : public PhysicsSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The installed world, or null.
    static PhysicsWorld* Current();

    void Step(float dt) override;
    void DeliverContacts() override;

    bool autoSimulation() const { return autoSimulation_; }
    void SetAutoSimulation(bool on) { autoSimulation_ = on; }
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// Rebuilds the collider's body after a change of shape, material or rigid body settings.
    void Rebuild(Collider& collider);
    /// A Rigidbody was added to or removed from `object`.
    void RefreshBodiesOf(const GameObject& object);
    /// The dynamic or kinematic body that `rigidbody` drives, or null.
    PhysicsBody* BodyOf(const Rigidbody& rigidbody);

    void SyncTransforms();
    /// Time spent inside Bullet's own step while timed (TimeBulletSteps): what benchmarks set
    /// the game's frame against. Untimed by default: a clock read costs a call out of wasm.
    std::chrono::nanoseconds bulletStepTime() const { return bulletStepTime_; }
    void TimeBulletSteps(bool timed) { timeBulletSteps_ = timed; }
    /// Sees Bullet's world just before each of its steps, after the game's changes are synced:
    /// a benchmark copies the bodies' state from it to step them again in a bare world.
    using StepObserver = std::function<void(const btDiscreteDynamicsWorld&)>;
    void SetStepObserver(StepObserver observer) { stepObserver_ = std::move(observer); }
    void OverlapSphere(const Sphere& sphere, int layerMask, std::vector<Collider*>& out);
    /// Colliders `accept` (when set) takes are the only ones shape-tested and returned.
    using ColliderFilter = std::function<bool(const Collider&)>;
    void OverlapBox(const OrientedBox& box, int layerMask, std::vector<Collider*>& out,
                    const ColliderFilter& accept = nullptr);

private:
    PhysicsBody* FindBody(std::uint32_t id);
    void Build(PhysicsBody& body);
    void Rebuild(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void ApplyDynamicSettings(PhysicsBody& body, const Rigidbody& rigidbody);
    /// The scaled extents and radius of the body's shape for `scale`.
    static void SizeFor(PhysicsBody& body, const Vector3& scale);
    /// Continuous collision thresholds for the body's size.
    static void SizeSweep(PhysicsBody& body);
    void MoveBody(PhysicsBody& body, const Vector3& position, const Quaternion& rotation);
    void WriteBack();
    void RecordVelocities();
    /// Wakes whatever rests against `body`: Bullet leaves it asleep in the air when its
    /// support is removed or moved away.
    void WakeTouching(const btCollisionObject& body);
    /// Bodies whose AABB meets [min, max], in id order.
    void BroadphaseHits(const Vector3& min, const Vector3& max);
    template <class Volume>
    void Overlap(const Volume& volume, const Vector3& min, const Vector3& max, int layerMask,
                 std::vector<Collider*>& out, const ColliderFilter& accept);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::uint32_t nextId_ = 1;
    ContactTracker contacts_;
    std::vector<PhysicsBody*> hits_;
    /// The Bullet bodies in the world, sorted by address: a manifold may outlive one of them.
    std::vector<btRigidBody*> inWorld_;
    /// The change counts the last transform pass saw.
    struct SyncMark {
        std::uint64_t worldChanges = 0;
        std::uint64_t slotsReleased = 0;
        bool operator==(const SyncMark&) const = default;
    };
    SyncMark syncedMark_{~std::uint64_t{0}, ~std::uint64_t{0}};
    bool autoSimulation_ = true;
    bool timeBulletSteps_ = false;
    std::chrono::nanoseconds bulletStepTime_{0};
    StepObserver stepObserver_;
};

}  // namespace engine

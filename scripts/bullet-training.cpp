// The run scripts/install-bullet profiles Bullet with before it optimises it: a lane like the
// game's (a floor and three walls, unit boxes launched down it into a pile, a held box slid by
// hand, boxes taken out as merges would) stepped the way the game steps it. Only the profile
// depends on it; the library's results do not.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
// 12000 steps of 0.02 make 240 simulated seconds, with a launch every half second.
constexpr int kSteps = 12000;
constexpr int kLaunchEvery = 25;
constexpr std::size_t kMaxCubes = 40;

struct Body {
    // Declared before the body, so it is destroyed after it: the body keeps a raw pointer to its
    // shape.
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> body;
};

class Lane {
public:
    // Sizes are half extents. The floor's top lies at y = -0.5 + 0.5 = 0 and the side walls' inner
    // faces at x = -2 and 2, so a unit box centred at y = 0.5 rests on the floor.
    Lane() {
        world_.setGravity({0.0f, -9.81f, 0.0f});
        gDeactivationTime = 1.0f;
        AddStatic({2.5f, 0.5f, 8.0f}, {0.0f, -0.5f, 3.0f}, 0.6f);
        AddStatic({0.25f, 1.0f, 8.0f}, {-2.25f, 1.0f, 3.0f}, 0.1f);
        AddStatic({0.25f, 1.0f, 8.0f}, {2.25f, 1.0f, 3.0f}, 0.1f);
        AddStatic({2.5f, 1.0f, 0.25f}, {0.0f, 1.0f, 10.75f}, 0.1f);
        held_ = Make({0.5f, 0.5f, 0.5f}, {0.0f, 0.5f, -4.5f}, 0.0f, 0.5f);
        // The flag is set before the body joins the world, because Bullet chooses its collision
        // group and mask on adding.
        held_.body->setCollisionFlags(held_.body->getCollisionFlags() |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
        world_.addRigidBody(held_.body.get());
    }

    // The bodies are destroyed before the world, which holds raw pointers to them, so they must
    // leave it here first.
    ~Lane() {
        world_.removeRigidBody(held_.body.get());
        for (Body& body : statics_) {
            world_.removeRigidBody(body.body.get());
        }
        for (Body& cube : cubes_) {
            world_.removeRigidBody(cube.body.get());
        }
    }

    void Run() {
        for (int step = 0; step < kSteps; ++step) {
            SlideHeld(step);
            if (step % kLaunchEvery == 0) {
                Launch();
            }
            // Zero substeps makes Bullet advance by exactly the given time, with no accumulator or
            // interpolation.
            world_.stepSimulation(kStep, 0, kStep);
        }
    }

private:
    // A small fixed generator: the same run every time.
    float Random() {
        seed_ = seed_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result lies in 0 to just under 1. Seed 1
        // first gives about 0.236, which puts the first cube near x = -0.79.
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
    }

    Body Make(const btVector3& half, const btVector3& at, float mass, float friction) {
        Body made;
        made.shape = std::make_unique<btBoxShape>(half);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) {
            made.shape->calculateLocalInertia(mass, inertia);
        }
        // Mass 0 makes the body static. With no motion state, its pose comes from the start
        // transform set below.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, made.shape.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        info.m_friction = friction;
        info.m_linearSleepingThreshold = 0.2f;
        info.m_angularSleepingThreshold = 0.25f;
        made.body = std::make_unique<btRigidBody>(info);
        return made;
    }

    void AddStatic(const btVector3& half, const btVector3& at, float friction) {
        statics_.push_back(Make(half, at, 0.0f, friction));
        world_.addRigidBody(statics_.back().body.get());
    }

    void SlideHeld(int step) {
        // Runs from -1.5 to 1.475 in steps of 0.025, then jumps back every 120 steps.
        const float x = 1.5f * static_cast<float>((step % 120) - 60) / 60.0f;
        btTransform pose(btQuaternion::getIdentity(), {x, 0.5f, -4.5f});
        held_.body->setWorldTransform(pose);
        world_.updateSingleAabb(held_.body.get());
    }

    void Launch() {
        // At 40 cubes two go and one comes, leaving 39; the next launch refills to 40, so from
        // then on every second launch removes a pair.
        if (cubes_.size() >= kMaxCubes) {
            // A merge: two cubes go, the rest of the pile wakes.
            for (int i = 0; i < 2; ++i) {
                world_.removeRigidBody(cubes_.front().body.get());
                cubes_.pop_front();
            }
            for (Body& cube : cubes_) {
                // Bullet does not wake sleeping neighbours when a body is removed; without this,
                // cubes could hang where their support was.
                cube.body->activate(true);
            }
        }
        const float x = (Random() - 0.5f) * 3.0f;
        Body cube = Make({0.5f, 0.5f, 0.5f}, {x, 0.5f, -3.0f}, 1.0f, 0.6f);
        // Continuous collision starts once a cube moves over 0.25 in a step, about 12.5 units per
        // second here; launch speeds down the lane run from 12 to 20.
        cube.body->setCcdMotionThreshold(0.25f);
        cube.body->setCcdSweptSphereRadius(0.45f);
        cube.body->setLinearVelocity({(Random() - 0.5f) * 2.0f, 0.0f, 12.0f + Random() * 8.0f});
        // Cubes turn about the vertical axis only, so they never tip over.
        cube.body->setAngularFactor({0.0f, 1.0f, 0.0f});
        world_.addRigidBody(cube.body.get());
        cubes_.push_back(std::move(cube));
    }

    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }

    // The world uses the four objects declared before it, so this order builds them first and
    // destroys them last.
    btDefaultCollisionConfiguration configuration_{Pools()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<Body> statics_;
    Body held_;
    std::deque<Body> cubes_;
    std::uint32_t seed_ = 1;
};

}  // namespace

int main() {
    Lane lane;
    lane.Run();
    std::printf("bullet-training: %d steps\n", kSteps);
    return 0;
}

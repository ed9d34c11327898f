// A frame of the game with a full lane, against a bare Bullet world stepping the same bodies;
// and the game-over watch over that lane. Ratios are taken per simulated second: the game runs
// frames of 1/60 s with physics steps of 0.02 s, the bare world runs the same steps.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Prefabs.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/EventManager.h"
#include "framework/GameObjectPool.h"
#include "game/fx/FxPrefabs.h"
#include "game/fx/SoundMgr.h"
#include "game/fx/VibrateUtil.h"
#include "game/play/Cube.h"
#include "game/play/CubeMgr.h"
#include "game/play/GameCfg.h"
#include "game/play/LaneBuilder.h"
#include "game/play/PhysicsMgr.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayPrefabs.h"
#include "game/play/PlayTuning.h"
#include "tables/CubeMatrixSettings.h"
#include "tests/play/PlayState.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerRound = 120;  // two seconds of play: the merges of the lane play out

void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Engine::Instance().Frame(kFrame);
    }
}

// The lane of a game well under way: the opening formation, then 30 landed cubes in two layers
// near the launch line, equal numbers side by side so that merges start at once.
Vyx::CubeMgr& FullLane() {
    playtest::ResetPlayState();
    engine::PlayerPrefs::Use(engine::PreferenceStore());
    Vyx::PlayPrefabs::Register();
    Vyx::FxPrefabs::Register();
    Vyx::SoundMgr::SetOutput([](const std::string&, float, bool) {});
    Vyx::VibrateUtil::SetOutput({[](Vyx::HapticTypes) {}, [](int, int) {}});
    Vyx::PhysicsMgr::InstallWorld();
    Vyx::CubeMgr& field = Vyx::LaneBuilder::Build();
    field.Restart(1);
    for (int i = 0; i < 600 && Vyx::CubeMgr::IsCreatingCubeMatrix; ++i) {
        Frames(1);
    }
    constexpr int kNumbers[] = {2, 2, 4, 8, 8, 16, 32, 4, 64, 64};
    for (int i = 0; i < 30; ++i) {
        const int layer = i / 15;
        const int slot = i % 15;
        Vyx::Cube* cube = field.LoadCube();
        cube->SetNumber(kNumbers[i % 10]);
        cube->transform().SetLocalPosition({-1.65f + 1.1f * static_cast<float>(slot % 4),
                                            1.0f + 1.02f * static_cast<float>(layer),
                                            -1.0f + 1.1f * static_cast<float>(slot / 4)});
        field.AddCube(*cube);
    }
    return field;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

void Play_FullLaneFrame(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    std::vector<double> frameMicros;
    size_t cubes = 0;
    // Bullet's own step inside these very frames: the same bodies in the same state, so the
    // share of the game's own work shows apart from how much of the pile is awake.
    std::chrono::nanoseconds bulletTime{0};
    std::chrono::nanoseconds frameTime{0};
    for (auto _ : state) {
        state.PauseTiming();
        Vyx::CubeMgr& field = FullLane();
        cubes = field.allCubeList().size();
        const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
        const auto bulletBefore = world != nullptr ? world->bulletStepTime() : bulletTime.zero();
        state.ResumeTiming();
        for (int i = 0; i < kFramesPerRound; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::Instance().Frame(kFrame);
            const auto took = std::chrono::steady_clock::now() - start;
            frameTime += took;
            frameMicros.push_back(std::chrono::duration<double, std::micro>(took).count());
        }
        if (world != nullptr) {
            bulletTime += world->bulletStepTime() - bulletBefore;
        }
    }
    state.counters["cubes"] = static_cast<double>(cubes);
    state.counters["frame_p50_us"] = Percentile(frameMicros, 0.5);
    state.counters["frame_p99_us"] = Percentile(frameMicros, 0.99);
    state.counters["sim_seconds"] = kFramesPerRound * kFrame;
    if (bulletTime.count() > 0) {
        state.counters["x_own_bullet_step"] =
            static_cast<double>(frameTime.count()) / static_cast<double>(bulletTime.count());
    }
    playtest::ResetPlayState();
}
BENCHMARK(Play_FullLaneFrame)
    ->Name("Play/FullLane2s")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// The same bodies in a bare Bullet world: every collider of the game's lane as the box it is
// there (size, pose, mass, friction, bounciness, damping, continuous collision), stepped with
// the engine's gravity, step and sleeping rules.
struct BodyCopy {
    btVector3 halfExtents;
    btTransform pose;
    float mass;  // 0: static
    float friction;
    float bounciness;
    float drag;
    float angularDrag;
    bool continuous;
};

btVector3 ToBullet(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}

BodyCopy CopyOf(const engine::GameObject& object, const engine::Vector3& scale) {
    const auto& collider = *object.GetComponent<engine::BoxCollider>();
    const engine::Transform& transform = object.transform();
    const engine::Quaternion r = transform.rotation();
    BodyCopy copy{ToBullet(engine::Vector3::Scale(collider.size(), scale) * 0.5f),
                  btTransform(btQuaternion(r.x, r.y, r.z, r.w), ToBullet(transform.position())),
                  0.0f,
                  collider.material().friction,
                  collider.material().bounciness,
                  0.0f,
                  0.0f,
                  false};
    if (const auto* body = object.GetComponent<engine::Rigidbody>()) {
        copy.mass = body->mass();
        copy.drag = body->drag();
        copy.angularDrag = body->angularDrag();
        copy.continuous = body->continuousCollision();
    }
    return copy;
}

// The lane as the game's timed frames find it. The held cube is still growing in from nothing:
// it is taken at its full size, as it is a few frames later.
std::vector<BodyCopy> CopyLane(const Vyx::CubeMgr& field) {
    std::vector<BodyCopy> copies;
    for (const char* name : {"Floor", "WallLeft", "WallRight", "WallFar"}) {
        if (const engine::GameObject* box = engine::GameObject::Find(name)) {
            copies.push_back(CopyOf(*box, box->transform().lossyScale()));
        }
    }
    for (const auto& ref : field.allCubeList()) {
        if (const Vyx::Cube* cube = ref.Get()) {
            copies.push_back(CopyOf(cube->gameObject(), engine::Vector3::one()));
        }
    }
    return copies;
}

struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareWorld() {
        gDeactivationTime = engine::PhysicsTuning::kSleepDelay;
        world.setGravity(btVector3(0, Vyx::PlayTuning::kGravity, 0));
    }

    void Add(const BodyCopy& copy) {
        namespace T = engine::PhysicsTuning;
        auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(copy.halfExtents));
        btVector3 inertia(0, 0, 0);
        if (copy.mass > 0) {
            shape->calculateLocalInertia(copy.mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(copy.mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = copy.pose;
        info.m_friction = copy.friction;
        info.m_restitution = copy.bounciness;
        info.m_linearSleepingThreshold = T::kLinearSleepThreshold;
        info.m_angularSleepingThreshold = T::kAngularSleepThreshold;
        auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
        if (copy.mass > 0) {
            const float dt = engine::Time::kFixedDeltaTime;
            const auto damping = [dt](float drag) {
                return drag <= 0 ? 0.0f : 1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt);
            };
            body->setDamping(damping(copy.drag), damping(copy.angularDrag));
            if (copy.continuous) {
                const btVector3& e = copy.halfExtents;
                const float smallest = std::min({e.x(), e.y(), e.z()});
                body->setCcdMotionThreshold(smallest * T::kCcdMotionShare);
                body->setCcdSweptSphereRadius(smallest * T::kCcdSphereShare);
            }
        }
        world.addRigidBody(body.get());
    }
    ~BareWorld() {
        for (auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
    }
};

void Play_BarePhysics(benchmark::State& state) {
    std::vector<BodyCopy> lane;
    size_t cubes = 0;
    {
        const Vyx::CubeMgr& field = FullLane();
        lane = CopyLane(field);
        cubes = field.allCubeList().size();
        playtest::ResetPlayState();
    }
    const int steps =
        static_cast<int>(std::lround(kFramesPerRound * kFrame / engine::Time::kFixedDeltaTime));
    for (auto _ : state) {
        state.PauseTiming();
        auto bare = std::make_unique<BareWorld>();
        for (const BodyCopy& copy : lane) {
            bare->Add(copy);
        }
        state.ResumeTiming();
        for (int i = 0; i < steps; ++i) {
            bare->world.stepSimulation(engine::Time::kFixedDeltaTime, 0,
                                       engine::Time::kFixedDeltaTime);
        }
        state.PauseTiming();
        bare.reset();
        state.ResumeTiming();
    }
    state.counters["cubes"] = static_cast<double>(cubes);
    state.counters["bodies"] = static_cast<double>(lane.size());
    state.counters["sim_seconds"] = kFramesPerRound * kFrame;
}
BENCHMARK(Play_BarePhysics)->Name("Play/Baseline")->Unit(benchmark::kMillisecond)->Iterations(30);

// The game-over watch: one check of the field with every cube resting.
void GameOver_Watch(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    Vyx::CubeMgr& field = FullLane();
    Frames(600);  // everything settles
    const auto busy = [&field] {
        for (const auto& ref : field.allCubeList()) {
            if (ref && ref->IsMerging()) {
                return true;
            }
        }
        return false;
    };
    if (Vyx::GameData::Instance().IsGameOver() || busy()) {
        state.SkipWithError("the lane did not come to rest short of game over");
    }
    for (auto _ : state) {
        field.CheckIsGameOver();
    }
    state.counters["cubes"] = static_cast<double>(field.allCubeList().size());
    playtest::ResetPlayState();
}
BENCHMARK(GameOver_Watch)->Name("GameOverWatch/Check");

void GameOver_Baseline(benchmark::State& state) {
    std::vector<float> z(40);
    for (size_t i = 0; i < z.size(); ++i) {
        z[i] = static_cast<float>(i) * 0.2f - 2.0f;
    }
    for (auto _ : state) {
        float minZ = 0;
        for (const float value : z) {
            minZ = std::min(minZ, value);
        }
        benchmark::DoNotOptimize(minZ);
    }
}
BENCHMARK(GameOver_Baseline)->Name("GameOverWatch/Baseline");

}  // namespace

BENCHMARK_MAIN();

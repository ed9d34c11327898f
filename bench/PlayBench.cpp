// A frame of the game with a full lane, against a bare Bullet world stepping the same bodies;
// lanes of 10 to 80 cubes resting, merging and asleep; and the game-over watch over a full
// lane. Ratios are taken per simulated second: the game runs frames of 1/60 s with physics
// steps of 0.02 s, the bare worlds run the same steps. Every figure is wall-clock time summed
// over the timed part only; allocations are counted over the game's timed frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <new>
#include <numeric>
#include <tuple>
#include <vector>

#include "bench/MirrorWorld.h"
#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/fx/FxPrefabs.h"
#include "game/fx/SoundMgr.h"
#include "game/fx/VibrateUtil.h"
#include "game/play/Cube.h"
#include "game/play/CubeMgr.h"
#include "game/play/LaneBuilder.h"
#include "game/play/PhysicsMgr.h"
#include "game/play/PlayPrefabs.h"
#include "tests/play/PlayState.h"

// Every heap allocation of the process while counting is on. Bullet's go through the engine's
// block pool, whose refills come from operator new and so are counted here.
namespace alloccount {
bool gCounting = false;
std::size_t gCount = 0;

void* Allocate(std::size_t size) {
    if (gCounting) {
        ++gCount;
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (gCounting) {
        ++gCount;
    }
    const auto alignment = static_cast<std::size_t>(align);
    if (void* block =
            std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) {
        return block;
    }
    throw std::bad_alloc();
}

/// Counts the allocations made while it lives.
class Window {
public:
    Window() : start_(gCount) { gCounting = true; }
    ~Window() { gCounting = false; }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    std::size_t count() const { return gCount - start_; }

private:
    std::size_t start_;
};
}  // namespace alloccount

void* operator new(std::size_t size) {
    return alloccount::Allocate(size);
}
void* operator new[](std::size_t size) {
    return alloccount::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return alloccount::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return alloccount::AllocateAligned(size, align);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerRound = 120;  // two seconds of play: the merges of the lane play out

void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Engine::Instance().Frame(kFrame);
    }
}

/// What a lane holds: the opening formation, then cubes in layers near the launch line.
enum class LaneKind { Merging, Resting, Asleep };

struct LaneSetup {
    int cubes = 40;
    LaneKind kind = LaneKind::Merging;
    bool operator<(const LaneSetup& other) const {
        return std::tie(cubes, kind) < std::tie(other.cubes, other.kind);
    }
};

constexpr int kFormationCubes = 10;
// Merging lanes: equal numbers side by side, so that merges start at once.
constexpr int kMergingNumbers[] = {2, 2, 4, 8, 8, 16, 32, 4, 64, 64};

// Resting lanes: numbers above the formation's, never equal to a neighbour along a row, a
// column or a layer (steps of 1, 4 and 16 are never a multiple of 7).
int RestingNumber(int index) {
    return 256 << (index % 7);
}

// The lane of a game well under way: the opening formation, then cubes in layers of 15 near
// the launch line (four across, four deep, one corner left free). A sleeping lane has played
// ten seconds first, so every body has come to rest.
Vyx::CubeMgr& Lane(const LaneSetup& setup) {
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
    const bool merging = setup.kind == LaneKind::Merging;
    for (int i = 0; i < setup.cubes - kFormationCubes; ++i) {
        const int layer = i / 15;
        const int slot = i % 15;
        Vyx::Cube* cube = field.LoadCube();
        cube->SetNumber(merging ? kMergingNumbers[i % 10] : RestingNumber(i));
        cube->transform().SetLocalPosition({-1.65f + 1.1f * static_cast<float>(slot % 4),
                                            1.0f + 1.02f * static_cast<float>(layer),
                                            -1.0f + 1.1f * static_cast<float>(slot / 4)});
        field.AddCube(*cube);
    }
    if (setup.kind == LaneKind::Asleep) {
        Frames(600);
    }
    return field;
}

Vyx::CubeMgr& FullLane() {
    return Lane({});
}

double Seconds(std::chrono::nanoseconds time) {
    return std::chrono::duration<double>(time).count();
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

// The game's bodies as its world held them before each Bullet step of one round: the game runs
// the same way every time (a second recording is identical), so the timed rounds step these
// very states.
struct RecordedRound {
    btVector3 gravity;
    std::vector<std::vector<bench::BodyState>> steps;
};

const RecordedRound& GameRound(const LaneSetup& setup = {}) {
    static std::map<LaneSetup, RecordedRound> rounds;
    if (const auto known = rounds.find(setup); known != rounds.end()) {
        return known->second;
    }
    engine::Log::SetLevel(engine::LogLevel::Error);
    RecordedRound& recorded = rounds[setup];
    Lane(setup);
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) {
        return recorded;
    }
    world->SetStepObserver([&recorded](const btDiscreteDynamicsWorld& bullet) {
        recorded.gravity = bullet.getGravity();
        recorded.steps.push_back(bench::CaptureBodies(bullet));
    });
    Frames(kFramesPerRound);
    world->SetStepObserver(nullptr);
    playtest::ResetPlayState();
    return recorded;
}

// Bullet alone through a recorded round: before each step, untimed, the bare world takes the
// bodies and their state from the recording, so it does exactly the physics of those frames
// (merges, hops and wake-ups included) and nothing of the game.
std::chrono::nanoseconds BulletAlone(const RecordedRound& round) {
    bench::MirrorWorld mirror(round.gravity);
    std::chrono::nanoseconds stepping{0};
    for (const auto& step : round.steps) {
        stepping += mirror.Step(step, engine::Time::kFixedDeltaTime);
    }
    return stepping;
}

/// Rounds of the game on one lane, each followed by Bullet alone through the same recorded
/// round, so that both halves of the ratio see the machine in the same moments.
struct LaneRounds {
    std::vector<double> frameMicros;
    std::size_t cubes = 0;
    std::size_t allocations = 0;
    std::chrono::nanoseconds frameTime{0};
    /// Bullet's own step inside the game's frames, for the game's share within them.
    std::chrono::nanoseconds bulletTime{0};
    std::chrono::nanoseconds aloneTime{0};

    void Play(benchmark::State& state, const LaneSetup& setup) {
        const RecordedRound& recorded = GameRound(setup);
        for (auto _ : state) {
            Vyx::CubeMgr& field = Lane(setup);
            engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
            if (world != nullptr) {
                world->TimeBulletSteps(true);
            }
            const auto bulletBefore =
                world != nullptr ? world->bulletStepTime() : bulletTime.zero();
            std::chrono::nanoseconds round{0};
            for (int i = 0; i < kFramesPerRound; ++i) {
                std::chrono::nanoseconds took{0};
                {  // counts the frame alone, not the bookkeeping below
                    const alloccount::Window counted;
                    const auto start = std::chrono::steady_clock::now();
                    engine::Engine::Instance().Frame(kFrame);
                    took = std::chrono::steady_clock::now() - start;
                    allocations += counted.count();
                }
                round += took;
                frameMicros.push_back(std::chrono::duration<double, std::micro>(took).count());
            }
            cubes = field.allCubeList().size();
            frameTime += round;
            state.SetIterationTime(Seconds(round));
            if (world != nullptr) {
                bulletTime += world->bulletStepTime() - bulletBefore;
            }
            aloneTime += BulletAlone(recorded);
        }
        playtest::ResetPlayState();
    }

    void Report(benchmark::State& state) const {
        const auto frames = static_cast<double>(frameMicros.size());
        state.counters["cubes"] = static_cast<double>(cubes);
        state.counters["frame_p50_us"] = Percentile(frameMicros, 0.5);
        state.counters["frame_p99_us"] = Percentile(frameMicros, 0.99);
        state.counters["frame_mean_us"] =
            std::accumulate(frameMicros.begin(), frameMicros.end(), 0.0) / frames;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["sim_seconds"] = kFramesPerRound * kFrame;
        if (aloneTime.count() > 0) {
            state.counters["x_bullet_alone"] =
                static_cast<double>(frameTime.count()) / static_cast<double>(aloneTime.count());
        }
        if (bulletTime.count() > 0) {
            state.counters["x_own_bullet_step"] =
                static_cast<double>(frameTime.count()) / static_cast<double>(bulletTime.count());
            state.counters["own_share"] = 1.0 - static_cast<double>(bulletTime.count()) /
                                                    static_cast<double>(frameTime.count());
        }
    }
};

void Play_FullLaneFrame(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    LaneRounds rounds;
    rounds.Play(state, {});
    rounds.Report(state);
}
BENCHMARK(Play_FullLaneFrame)
    ->Name("Play/FullLane2s")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

// The cube-count scaling table: arguments are the cubes on the lane and the LaneKind.
void Scale_Lane(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    const LaneSetup setup{static_cast<int>(state.range(0)), static_cast<LaneKind>(state.range(1))};
    LaneRounds rounds;
    rounds.Play(state, setup);
    rounds.Report(state);
}
BENCHMARK(Scale_Lane)
    ->Name("Scale/Lane")
    ->ArgsProduct({{10, 20, 40, 80},
                   {static_cast<int>(LaneKind::Resting), static_cast<int>(LaneKind::Merging),
                    static_cast<int>(LaneKind::Asleep)}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// Bullet alone stepping the bodies of the game's frames, on its own.
void Play_BulletAlone(benchmark::State& state) {
    const RecordedRound& round = GameRound();
    if (round.steps.empty()) {
        state.SkipWithError("the game's world recorded no step");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(Seconds(BulletAlone(round)));
    }
    size_t bodies = 0;
    for (const auto& step : round.steps) {
        bodies += step.size();
    }
    state.counters["bodies"] =
        static_cast<double>(bodies) / static_cast<double>(round.steps.size());
    state.counters["steps"] = static_cast<double>(round.steps.size());
    state.counters["sim_seconds"] = kFramesPerRound * kFrame;
}
BENCHMARK(Play_BulletAlone)
    ->Name("Play/Baseline")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

// The lane left to itself: the game's bodies as its first timed step found them, then stepped
// on by Bullet alone with no merges, hops or wake-ups, so the pile settles and sleeps.
void Play_BarePile(benchmark::State& state) {
    const RecordedRound& round = GameRound();
    if (round.steps.empty()) {
        state.SkipWithError("the game's world recorded no step");
        return;
    }
    for (auto _ : state) {
        bench::MirrorWorld bare(round.gravity);
        std::chrono::nanoseconds stepping =
            bare.Step(round.steps.front(), engine::Time::kFixedDeltaTime);
        for (size_t i = 1; i < round.steps.size(); ++i) {
            stepping += bare.StepOn(engine::Time::kFixedDeltaTime);
        }
        state.SetIterationTime(Seconds(stepping));
    }
    state.counters["bodies"] = static_cast<double>(round.steps.front().size());
    state.counters["steps"] = static_cast<double>(round.steps.size());
    state.counters["sim_seconds"] = kFramesPerRound * kFrame;
}
BENCHMARK(Play_BarePile)
    ->Name("Play/BarePile")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench/MirrorWorld.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Vector3;
using Recording = std::vector<std::vector<bench::BodyState>>;

// The play benchmark sets the game against a bare world that steps the recorded bodies again:
// that world must do the same physics, step for step, or the figure means nothing.
class MirrorWorldTest : public PhysicsTest {
protected:
    struct Events {
        int remove;  // the pile's support goes: what rests on it wakes and falls
        int throwUp;
        int add;
        int push;
    };

    void Record(int steps, const Events& at) {
        engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
        ASSERT_NE(world, nullptr);
        world->SetStepObserver([this](const btDiscreteDynamicsWorld& bullet) {
            gravity = bullet.getGravity();
            recording.push_back(bench::CaptureBodies(bullet));
        });
        for (int i = 0; i < steps; ++i) {
            if (i == at.remove) {
                engine::Destroy(*pile[1]);
            }
            if (i == at.throwUp) {
                Body(*pile[4]).SetVelocity({0.0f, 6.0f, 1.0f});
            }
            if (i == at.add) {
                Box("Late", {0.3f, 6.0f, 0.2f}, {0.5f, 0.5f, 0.5f});
            }
            if (i == at.push) {
                Body(*pile[3]).AddForce({400.0f, 0.0f, -150.0f});
            }
            Step();
        }
        world->SetStepObserver(nullptr);
    }

    void Pile() {
        Floor();
        for (int i = 0; i < 5; ++i) {
            pile.push_back(&Box("Box" + std::to_string(i),
                                {0.1f * static_cast<float>(i), 0.5f + 1.01f * static_cast<float>(i),
                                 0.05f * static_cast<float>(i)}));
        }
    }

    static bool IsAwake(const bench::BodyState& body) {
        return body.mass > 0 &&
               (body.activationState == ACTIVE_TAG || body.activationState == WANTS_DEACTIVATION);
    }

    struct Comparison {
        float drift = 0;      // largest distance between the same body in both
        int asleepApart = 0;  // bodies awake in one and asleep in the other
    };

    // The mirror's bodies after its step against the game's bodies before its next step.
    static Comparison Compare(const std::vector<bench::BodyState>& mirrored,
                              const std::vector<bench::BodyState>& next) {
        Comparison result;
        for (const bench::BodyState& body : mirrored) {
            for (const bench::BodyState& game : next) {
                if (game.key == body.key) {
                    result.drift = std::max(
                        result.drift, (game.pose.getOrigin() - body.pose.getOrigin()).length());
                    result.asleepApart += IsAwake(game) != IsAwake(body) ? 1 : 0;
                }
            }
        }
        return result;
    }

    static int Awake(const std::vector<bench::BodyState>& bodies) {
        return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), IsAwake));
    }

    std::vector<GameObject*> pile;
    Recording recording;
    btVector3 gravity;
};

TEST_F(MirrorWorldTest, StepsTheRecordedBodiesAsTheGamesWorldDid) {
    Pile();
    const Events at{200, 260, 280, 300};
    Record(600, at);
    ASSERT_EQ(recording.size(), 600u);
    // The game's changes come to a pile at rest, so the mirror has to take them from the
    // recording: its own bodies would stay asleep.
    ASSERT_EQ(Awake(recording[static_cast<size_t>(at.remove - 1)]), 0);

    bench::MirrorWorld mirror(gravity);
    for (size_t k = 0; k + 1 < recording.size(); ++k) {
        mirror.Step(recording[k], engine::Time::kFixedDeltaTime);
        ASSERT_EQ(mirror.bodyCount(), static_cast<int>(recording[k].size())) << "step " << k;
        const int next = static_cast<int>(k + 1);
        if (next == at.remove || next == at.throwUp || next == at.add || next == at.push) {
            continue;  // the game changed bodies between the two steps
        }
        const Comparison c = Compare(mirror.Bodies(), recording[k + 1]);
        EXPECT_LT(c.drift, 1e-3f) << "step " << k;
        EXPECT_EQ(c.asleepApart, 0) << "step " << k;
    }
    // Bodies came and went, and the pile fell asleep again.
    EXPECT_EQ(recording.front().size(), 6u);
    EXPECT_EQ(recording.back().size(), 6u);
    EXPECT_EQ(Awake(recording.back()), 0);
}

}  // namespace
}  // namespace physicstest

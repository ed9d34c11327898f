#include <cmath>
#include <ostream>

#include "engine/Mathf.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Vector3;

struct Launch {
    float speed;
    /// Yaw away from straight down the lane, degrees.
    float angle;
    /// Hit a resting cube rather than the wall.
    bool atCube;
};

std::ostream& operator<<(std::ostream& out, const Launch& l) {
    return out << l.speed << " units/s at " << l.angle << " deg" << (l.atCube ? " at a cube" : "");
}

class ContinuousCollisionTest : public PhysicsTest, public testing::WithParamInterface<Launch> {
protected:
    static constexpr float kWallFace = 10.0f;
};

// A unit cube launched down a lane at a thin wall (or a resting cube) 10 units away must stop
// on the near side, however fast: at 150 units/s it moves 3 units a step. Cubes are hit head
// on (a glancing hit may rightly slide past).
TEST_P(ContinuousCollisionTest, LaunchedCubeNeverPassesTheObstacle) {
    const Launch launch = GetParam();
    Floor();
    GameObject* target = nullptr;
    if (launch.atCube) {
        target = &Box("Target", {0.0f, 0.5f, kWallFace + 0.5f});
        StaticBox("Stop", {0.0f, 1.5f, kWallFace + 1.1f}, {20.0f, 3.0f, 0.2f});
    } else {
        StaticBox("Wall", {0.0f, 1.5f, kWallFace + 0.1f}, {20.0f, 3.0f, 0.2f});
    }
    GameObject& cube = Box("Cube", {0.0f, 0.5f, 0.0f});
    const float yaw = launch.angle * engine::Mathf::Deg2Rad;
    Body(cube).SetVelocity(Vector3{std::sin(yaw), 0.0f, std::cos(yaw)} * launch.speed);

    for (int frame = 0; frame < 120; ++frame) {
        engine::Engine::Instance().Frame(kFrame);
        const float limit = target != nullptr ? target->transform().position().z : kWallFace;
        ASSERT_LT(cube.transform().position().z, limit) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Launches, ContinuousCollisionTest,
                         testing::Values(Launch{23.0f, 0.0f, false}, Launch{23.0f, 20.0f, false},
                                         Launch{60.0f, -30.0f, false}, Launch{150.0f, 0.0f, false},
                                         Launch{150.0f, 10.0f, false}, Launch{23.0f, 0.0f, true},
                                         Launch{60.0f, 0.0f, true}, Launch{150.0f, 0.0f, true}));

}  // namespace
}  // namespace physicstest

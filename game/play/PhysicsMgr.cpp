/*
 * Answers launch and merge values from a table row chosen by the current difficulty, read afresh
 * on each call, and sets up the physics world with the field's gravity.
 */
#include "game/play/PhysicsMgr.h"

#include <array>

#include "engine/Random.h"
#include "engine/physics/Physics.h"
#include "game/play/GameCfg.h"
#include "game/play/PlayTuning.h"

namespace Vyx {
namespace {

struct DegreeValues {
    float upVelocity;
    float angularVelocity;
    float backMin;
    float backMax;
    int findChance;
};

// Rows stand for degrees 1, 2 and 3 in that order.
constexpr std::array<DegreeValues, 3> kByDegree{{
    {7.5f, 500.0f, 2.0f, 2.0f, 100},
    {7.0f, 4.0f, 1.0f, 1.5f, 50},
    {6.5f, 3.0f, 0.3f, 0.8f, 20},
}};

const DegreeValues& Current() {
    return kByDegree[static_cast<size_t>(GameCfg::Degree() - 1)];
}

}  // namespace

float PhysicsMgr::UpVelocity() {
    return Current().upVelocity;
}

float PhysicsMgr::ShotVelocity() {
    return 23.0f;
}

float PhysicsMgr::AngularVelocity() {
    return Current().angularVelocity;
}

float PhysicsMgr::BackVelocity() {
    const DegreeValues& values = Current();
    // Degree 1 has equal bounds and needs no draw: it is always 2.0.
    if (values.backMin == values.backMax) {
        return values.backMin;
    }
    return engine::Random::Range(values.backMin, values.backMax);
}

void PhysicsMgr::InstallWorld() {
    engine::Physics::Install();
    engine::Physics::SetGravity({0.0f, PlayTuning::kGravity, 0.0f});
}

bool PhysicsMgr::CanFindSameCube() {
    // The draw runs from 0 to 99, so a chance of 100 always succeeds and 20 succeeds for 0 to 19.
    return engine::Random::Range(0, 100) < Current().findChance;
}

}  // namespace Vyx

/*
 * Plays the merge effect, the scale punch and the motion trail over frames and measures the
 * objects they leave in the scene. The merge burst also swells the mesh it is given, so the first
 * test covers both at once. The components do their work as time advances, so frames must run
 * between a set-up step and its check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FxFixture.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/fx/FxMgr.h"
#include "game/fx/MotionTrail.h"
#include "game/fx/ScalePunch.h"

namespace Vyx {
namespace {

using engine::GameObject;
using engine::Vector3;

class MergeLookTest : public fxtest::FxFixture {};

TEST_F(MergeLookTest, MergeBurstTakesTheNumbersColourAndTheNewCubePops) {
    GameObject& mesh = GameObject::Create("mesh");
    mesh.transform().SetLocalScale({1.0f, 0.8f, 1.0f});  // a wobble under way
    const engine::Color red{0.84f, 0.16f, 0.22f, 1.0f};
    GameObject* burst = FxMgr::PlayMerge({0.0f, 0.5f, 2.0f}, red, &mesh);
    ASSERT_NE(burst, nullptr);
    Frames(1);
    std::vector<engine::MeshRenderer*> pieces;
    burst->GetComponentsInChildren(pieces);
    int chips = 0;
    for (const engine::MeshRenderer* piece : pieces) {
        if (piece->gameObject().name().starts_with("chip")) {
            ++chips;
            EXPECT_FLOAT_EQ(piece->sharedMaterial()->color.r, red.r);
            EXPECT_FLOAT_EQ(piece->sharedMaterial()->color.g, red.g);
        }
    }
    // Without this the loop above would also pass on a burst that has no chips at all.
    EXPECT_GT(chips, 0);
    Frames(8);
    const Vector3 swollen = mesh.transform().localScale();
    EXPECT_GT(swollen.x, 1.1f) << "the new cube swells";
    // One factor scales both axes, so it cancels out in the quotient: a factor of 1.2 gives 1.2
    // and 0.96, and 0.96 / 1.2 is still 0.8.
    EXPECT_NEAR(swollen.y / swollen.x, 0.8f, 1e-4f) << "over the wobble's own squash";
    Seconds(ScalePunch::kSeconds);
    EXPECT_NEAR(mesh.transform().localScale().x, 1.0f, 1e-4f) << "and settles back";
    EXPECT_NEAR(mesh.transform().localScale().y, 0.8f, 1e-4f);
}

TEST_F(MergeLookTest, PunchFollowsANewScaleSetWhileItRuns) {
    GameObject& mesh = GameObject::Create("mesh");
    ScalePunch& punch = mesh.AddComponent<ScalePunch>();
    punch.Play();
    Frames(3);
    // The punch has to take this as its new resting scale; going back to the scale it found at the
    // start would undo the other writer's change.
    mesh.transform().SetLocalScale({2.0f, 2.0f, 2.0f});  // set by someone else mid-punch
    Seconds(ScalePunch::kSeconds);
    EXPECT_NEAR(mesh.transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ScalePunch::FactorAt(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ScalePunch::FactorAt(ScalePunch::kSeconds), 1.0f);
    EXPECT_GT(ScalePunch::FactorAt(ScalePunch::kSeconds / 3), 1.15f);
}

TEST_F(MergeLookTest, TrailLiesFlatBehindItsHolderWhicheverWayItTurns) {
    const Vector3 turns[] = {{0, 0, 0}, {0, 0, 180}, {-90, 0, 0}, {30, 45, 10}};
    for (const Vector3& turn : turns) {
        GameObject& holder = GameObject::Create("cube");
        holder.transform().SetPosition({1.0f, 1.0f, 3.0f});
        holder.transform().SetEulerAngles(turn);
        GameObject& look = GameObject::Create("mesh", holder.transform());
        auto material = std::make_shared<engine::Material>();
        material->color = {0.0f, 0.0f, 1.0f, 1.0f};
        look.AddComponent<engine::MeshRenderer>(engine::MeshShape::Cube).SetSharedMaterial(material);
        GameObject& trail = GameObject::Create("trail", holder.transform());
        trail.AddComponent<MotionTrail>(1.0f);
        Frames(1);
        // Starts at the holder's own z, so the first strip must already lie behind it and every
        // later one behind the strip before.
        float lastZ = 3.0f;
        for (const auto& ref : trail.GetComponent<MotionTrail>()->strips()) {
            const GameObject* strip = ref.Get();
            ASSERT_NE(strip, nullptr);
            const Vector3 at = strip->transform().position();
            EXPECT_NEAR(at.x, 1.0f, 1e-4f);
            EXPECT_NEAR(at.y, 0.52f, 1e-4f) << "on the floor under the holder";
            EXPECT_LT(at.z, lastZ) << "each strip further behind";
            lastZ = at.z;
            // A quad shows its face along its local -z, so that axis, turned by the strip's
            // rotation, must come out as +y.
            const Vector3 facing = strip->transform().rotation() * Vector3{0.0f, 0.0f, -1.0f};
            EXPECT_NEAR(facing.y, 1.0f, 1e-4f) << "facing up";
            const auto* renderer = strip->GetComponent<engine::MeshRenderer>();
            EXPECT_GT(renderer->sharedMaterial()->color.b, renderer->sharedMaterial()->color.r)
                << "tinted like the holder";
        }
        engine::Destroy(holder);
        Frames(1);
    }
}

}  // namespace
}  // namespace Vyx

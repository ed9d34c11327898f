/*
 * Runs MatColorAnim through real frames on a tinted quad and on a bare object. Its public color is
 * the input: the next frame carries that color to a material the renderer holds for itself, so a
 * material shared with another renderer keeps its own color. Without a mesh renderer on the object
 * there is nothing to tint.
 */
#include "game/fx/MatColorAnim.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "tests/fx/FxFixture.h"

namespace {

class MatColorAnimTest : public fxtest::FxFixture {};

TEST_F(MatColorAnimTest, TintsItsOwnCopyAndLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<engine::Material>();
    shared->color = {1.0f, 1.0f, 1.0f, 1.0f};
    engine::GameObject& tinted = engine::GameObject::Create("tinted");
    auto& image = tinted.AddComponent<engine::MeshRenderer>(engine::MeshShape::Quad);
    image.SetSharedMaterial(shared);
    engine::GameObject& other = engine::GameObject::Create("other");
    other.AddComponent<engine::MeshRenderer>(engine::MeshShape::Quad).SetSharedMaterial(shared);

    auto& anim = tinted.AddComponent<Vyx::MatColorAnim>();
    anim.color = {0.2f, 0.4f, 0.6f, 0.5f};
    Frames(1);
    // After the frame sharedMaterial() no longer gives the object passed in as shared, which is
    // why these two checks can differ.
    EXPECT_EQ(image.sharedMaterial()->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(shared->color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));

    anim.color = {1.0f, 0.0f, 0.0f, 1.0f};  // as an animation of the model would
    Frames(1);
    EXPECT_EQ(image.sharedMaterial()->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(MatColorAnimTest, WithoutAnImageItLogsAndDoesNothing) {
    engine::GameObject& bare = engine::GameObject::Create("bare");
    bare.AddComponent<Vyx::MatColorAnim>();
    Frames(2);
    EXPECT_FALSE(bare.GetComponent<Vyx::MatColorAnim>()->image);
}

}  // namespace

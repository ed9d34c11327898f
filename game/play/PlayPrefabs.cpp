/*
 * Registers the cube materials and the builders for the cube, the bomb and the magnet. Each
 * builder puts collider and rigid body on the root, the visible model in a child named "mesh" and
 * a hidden trail in another child, then adds the item's logic component last. The root keeps its
 * own scale, so the size goes separately to the collider, the model and the trail.
 */
#include "game/play/PlayPrefabs.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Material.h"
#include "engine/Prefabs.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/MotionTrail.h"
#include "game/play/BaseItem.h"
#include "game/play/Cube.h"
#include "game/play/CubePalette.h"
#include "game/play/PlayTuning.h"
#include "game/play/RubberEffect.h"

namespace Vyx {
namespace {

using engine::Vector3;

// A null parent creates the object without one.
engine::GameObject& NewRoot(const char* name, engine::Transform* parent) {
    return parent != nullptr ? engine::GameObject::Create(name, *parent)
                             : engine::GameObject::Create(name);
}

engine::GameObject& BuildCube(engine::Transform* parent) {
    engine::GameObject& root = NewRoot("Cube", parent);
    root.SetTag("Cube");
    root.SetLayer(engine::LayerMask::NameToLayer("Cube"));
    PlayPrefabs::AddBody(root, PlayTuning::kCubeSize, PlayTuning::kCubeMass);
    PlayPrefabs::AddMesh(root, engine::MeshShape::Cube, PlayTuning::kCubeSize);
    // Find is dereferenced unchecked, so AddMesh must have run first and must keep the child's
    // name "mesh".
    engine::Transform& mesh = *root.transform().Find("mesh");
    // The field lays every cube half a turn about z; the model turns back so its numbers read
    // upright to the player.
    mesh.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    PlayPrefabs::AddTrail(root, PlayTuning::kCubeSize);
    // The effect is handed the model child, not the root that carries the collider.
    root.AddComponent<RubberEffect>().SetMesh(mesh);
    root.AddComponent<Cube>();
    return root;
}

// Returned as a shared pointer to const, so many blocks can use one material and none can alter it
// through that pointer.
std::shared_ptr<const engine::Material> Painted(const char* name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    return material;
}

void AddBlock(engine::Transform& parent, const char* name, Vector3 position, float turn,
              Vector3 scale, const std::shared_ptr<const engine::Material>& material) {
    engine::GameObject& part = engine::GameObject::Create(name, parent);
    part.transform().SetLocalPosition(position);
    // The turn is in degrees about z, the axis facing out of the horseshoe's plane.
    part.transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    part.transform().SetLocalScale(scale);
    part.AddComponent<engine::MeshRenderer>(engine::MeshShape::Cube).SetSharedMaterial(material);
}

// The power-up logic is added on top of this body by its own component.
engine::GameObject& BuildPowerUp(engine::Transform* parent, const char* name, ItemType type,
                                 float size, float mass) {
    engine::GameObject& root = NewRoot(name, parent);
    PlayPrefabs::AddBody(root, size, mass);
    // Either branch makes a child named "mesh", so both kinds of power-up have the same structure.
    if (type == ItemType::Magent) {
        PlayPrefabs::AddHorseshoe(root, size);
    } else {
        PlayPrefabs::AddMesh(root, engine::MeshShape::Sphere, size);
    }
    PlayPrefabs::AddTrail(root, size);
    root.AddComponent<BaseItem>(type);
    return root;
}

}  // namespace

void PlayPrefabs::AddBody(engine::GameObject& root, float size, float mass) {
    // Every item collides as a box with equal sides, also the bomb, whose model is a sphere.
    auto& collider = root.AddComponent<engine::BoxCollider>(Vector3::one() * size);
    collider.SetMaterial({PlayTuning::kCubeFriction, PlayTuning::kCubeBounciness});
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetDrag(PlayTuning::kCubeDrag);
    body.SetAngularDrag(PlayTuning::kCubeAngularDrag);
    body.SetContinuousCollision(PlayTuning::kCubeContinuousCollision);
}

void PlayPrefabs::AddMesh(engine::GameObject& root, engine::MeshShape shape, float size) {
    engine::GameObject& mesh = engine::GameObject::Create("mesh", root.transform());
    mesh.AddComponent<engine::MeshRenderer>(shape);
    mesh.transform().SetLocalScale(Vector3::one() * size);
}

// Opening upwards as it waits (the flight turns it to open down the lane): two legs joined by a
// bend of short blocks, in the red of its button.
void PlayPrefabs::AddHorseshoe(engine::GameObject& root, float size) {
    engine::GameObject& mesh = engine::GameObject::Create("mesh", root.transform());
    // The blocks below are placed in units of the item's size; this scale brings them to world
    // measure.
    mesh.transform().SetLocalScale(Vector3::one() * size);
    engine::Transform& at = mesh.transform();
    // Painted once, when the first horseshoe is built, and shared by all later ones.
    static const auto red = Painted("magent_red", {0.86f, 0.13f, 0.16f, 1.0f});
    static const auto pole = Painted("magent_pole", {0.92f, 0.93f, 0.96f, 1.0f});
    constexpr float kLeg = 0.34f;
    constexpr float kBendY = -0.12f;
    constexpr int kBend = 5;
    for (int i = 0; i < kBend; ++i) {
        // Five blocks of 36 degrees fill the lower half circle: centres run from 198 to 342, so
        // the edges fall on 180 and 360, where the legs begin. The middle block sits at 270
        // degrees, at (0, -0.46).
        const float degrees = 198.0f + 36.0f * static_cast<float>(i);
        const float radians = degrees * engine::Mathf::Deg2Rad;
        // Adding 90 degrees lays each block's width along the curve; the middle one comes to 360
        // and lies level. A width of 0.27 exceeds the arc step of about 0.21, so neighbours
        // overlap and leave no gap on the centre line.
        AddBlock(at, "bend", {kLeg * std::cos(radians), kBendY + kLeg * std::sin(radians), 0.0f},
                 degrees + 90.0f, {0.27f, 0.25f, 0.32f}, red);
    }
    // Each leg spans y from -0.11 to 0.31, starting about where the bend ends at -0.12. The pole
    // tip sits above it, slightly wider and deeper than the leg.
    for (const float side : {-1.0f, 1.0f}) {
        AddBlock(at, "leg", {side * kLeg, 0.1f, 0.0f}, 0.0f, {0.26f, 0.42f, 0.32f}, red);
        AddBlock(at, "pole", {side * kLeg, 0.4f, 0.0f}, 0.0f, {0.27f, 0.17f, 0.33f}, pole);
    }
}

void PlayPrefabs::AddTrail(engine::GameObject& root, float size) {
    engine::GameObject& trail = engine::GameObject::Create("trail", root.transform());
    trail.AddComponent<MotionTrail>(size);
    // The trail stays off until something switches it on.
    trail.SetActive(false);
}

void PlayPrefabs::RegisterCubeMaterials() {
    for (const CubeColour& colour : CubePalette::All()) {
        engine::Material material;
        // The number is part of the lookup key, as in "cube_2/64", so whoever fetches a material
        // must build the same string.
        material.name = "cube_2/" + std::to_string(colour.number);
        material.color = colour.face;
        // The name table stops at 512K; the cube of the largest merge still shows its number.
        material.label = colour.number == 1048576 ? "1M" : Cube::CubeNumber2Name(colour.number);
        material.labelColor = colour.digits;
        engine::Materials::Register(material.name, material);
    }
}

void PlayPrefabs::Register() {
    // Materials go in before the builders, so a cube built right after registration can find its
    // own.
    RegisterCubeMaterials();
    engine::Prefabs::Register("Cube", BuildCube);
    engine::Prefabs::Register("Bomb", [](engine::Transform* parent) -> engine::GameObject& {
        return BuildPowerUp(parent, "Bomb", ItemType::Bomb, PlayTuning::kBombSize,
                            PlayTuning::kBombMass);
    });
    // The key is the spelling used here, and lookups have to match it.
    engine::Prefabs::Register("magent", [](engine::Transform* parent) -> engine::GameObject& {
        return BuildPowerUp(parent, "magent", ItemType::Magent, PlayTuning::kMagnetSize,
                            PlayTuning::kMagnetMass);
    });
}

}  // namespace Vyx

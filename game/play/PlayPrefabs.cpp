#include "game/play/PlayPrefabs.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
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

struct BodySettings {
    float size = PlayTuning::kCubeSize;
    float mass = PlayTuning::kCubeMass;
};

// Box collider and rigid body of a field item, with the cube's surface and damping.
void AddBody(engine::GameObject& root, const BodySettings& settings) {
    auto& collider = root.AddComponent<engine::BoxCollider>(Vector3::one() * settings.size);
    collider.SetMaterial({PlayTuning::kCubeFriction, PlayTuning::kCubeBounciness});
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(settings.mass);
    body.SetDrag(PlayTuning::kCubeDrag);
    body.SetAngularDrag(PlayTuning::kCubeAngularDrag);
    body.SetContinuousCollision(PlayTuning::kCubeContinuousCollision);
}

// The look and the trail of a field item; the mesh is a child so that a wobble never resizes
// the collider.
engine::GameObject& AddMesh(engine::GameObject& root, engine::MeshShape shape, float size) {
    engine::GameObject& mesh = engine::GameObject::Create("mesh", root.transform());
    mesh.AddComponent<engine::MeshRenderer>(shape);
    mesh.transform().SetLocalScale(Vector3::one() * size);
    return mesh;
}

void AddTrail(engine::GameObject& root, float size) {
    engine::GameObject& trail = engine::GameObject::Create("trail", root.transform());
    trail.AddComponent<MotionTrail>(size);
    trail.SetActive(false);
}

engine::GameObject& BuildCube(engine::Transform* parent) {
    engine::GameObject& root = parent != nullptr ? engine::GameObject::Create("Cube", *parent)
                                                 : engine::GameObject::Create("Cube");
    root.SetTag("Cube");
    root.SetLayer(engine::LayerMask::NameToLayer("Cube"));
    AddBody(root, {});
    engine::GameObject& mesh = AddMesh(root, engine::MeshShape::Cube, PlayTuning::kCubeSize);
    // The field lays every cube half a turn about z; the model turns back so its numbers read
    // upright to the player.
    mesh.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    AddTrail(root, PlayTuning::kCubeSize);
    root.AddComponent<RubberEffect>().SetMesh(mesh.transform());
    root.AddComponent<Cube>();
    return root;
}

engine::GameObject& BuildPowerUp(engine::Transform* parent, const char* name, ItemType type,
                                 BodySettings body, engine::MeshShape shape) {
    engine::GameObject& root = parent != nullptr ? engine::GameObject::Create(name, *parent)
                                                 : engine::GameObject::Create(name);
    AddBody(root, body);
    AddMesh(root, shape, body.size);
    AddTrail(root, body.size);
    // The power-up logic is added on top of this body by its own component.
    root.AddComponent<BaseItem>(type);
    return root;
}

BodySettings PowerUpBody(float size, float mass) {
    return {size, mass};
}

}  // namespace

void PlayPrefabs::RegisterCubeMaterials() {
    for (const CubeColour& colour : CubePalette::All()) {
        engine::Material material;
        material.name = "cube_2/" + std::to_string(colour.number);
        material.color = colour.face;
        // The name table stops at 512K; the cube of the largest merge still shows its number.
        material.label = colour.number == 1048576 ? "1M" : Cube::CubeNumber2Name(colour.number);
        material.labelColor = colour.digits;
        engine::Materials::Register(material.name, material);
    }
}

void PlayPrefabs::Register() {
    RegisterCubeMaterials();
    engine::Prefabs::Register("Cube", BuildCube);
    engine::Prefabs::Register("Bomb", [](engine::Transform* parent) -> engine::GameObject& {
        return BuildPowerUp(parent, "Bomb", ItemType::Bomb,
                            PowerUpBody(PlayTuning::kBombSize, PlayTuning::kBombMass),
                            engine::MeshShape::Sphere);
    });
    engine::Prefabs::Register("magent", [](engine::Transform* parent) -> engine::GameObject& {
        return BuildPowerUp(parent, "magent", ItemType::Magent,
                            PowerUpBody(PlayTuning::kMagnetSize, PlayTuning::kMagnetMass),
                            engine::MeshShape::Cylinder);
    });
}

}  // namespace Vyx

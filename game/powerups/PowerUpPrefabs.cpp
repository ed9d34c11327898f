#include "game/powerups/PowerUpPrefabs.h"

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/PlayTuning.h"
#include "game/powerups/BombItem.h"
#include "game/powerups/MagentItem.h"

namespace Vyx {
namespace {

using engine::Vector3;

// The same body the field's own models carry: a box with the cube's surface and damping.
void AddBody(engine::GameObject& root, float size, float mass) {
    auto& collider = root.AddComponent<engine::BoxCollider>(Vector3::one() * size);
    collider.SetMaterial({PlayTuning::kCubeFriction, PlayTuning::kCubeBounciness});
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetDrag(PlayTuning::kCubeDrag);
    body.SetAngularDrag(PlayTuning::kCubeAngularDrag);
    body.SetContinuousCollision(PlayTuning::kCubeContinuousCollision);
}

engine::GameObject& NewRoot(const char* name, engine::Transform* parent) {
    return parent != nullptr ? engine::GameObject::Create(name, *parent)
                             : engine::GameObject::Create(name);
}

// The mesh is a child so that a scale on the look never resizes the collider.
void AddMesh(engine::GameObject& root, engine::MeshShape shape, float size) {
    engine::GameObject& mesh = engine::GameObject::Create("mesh", root.transform());
    mesh.AddComponent<engine::MeshRenderer>(shape);
    mesh.transform().SetLocalScale(Vector3::one() * size);
}

void AddTrail(engine::GameObject& root) {
    engine::GameObject& trail = engine::GameObject::Create("trail", root.transform());
    trail.AddComponent<engine::MeshRenderer>(engine::MeshShape::Quad);
    trail.transform().SetLocalScale({0.6f, 0.6f, 2.0f});
    trail.SetActive(false);
}

template <class Item>
engine::GameObject& Build(engine::Transform* parent, const char* name, float size, float mass,
                          engine::MeshShape shape) {
    engine::GameObject& root = NewRoot(name, parent);
    AddBody(root, size, mass);
    AddMesh(root, shape, size);
    AddTrail(root);
    root.AddComponent<Item>();
    return root;
}

}  // namespace

void PowerUpPrefabs::Register() {
    engine::Prefabs::Register("Bomb", [](engine::Transform* parent) -> engine::GameObject& {
        return Build<BombItem>(parent, "Bomb", PlayTuning::kBombSize, PlayTuning::kBombMass,
                               engine::MeshShape::Sphere);
    });
    engine::Prefabs::Register("magent", [](engine::Transform* parent) -> engine::GameObject& {
        return Build<MagentItem>(parent, "magent", PlayTuning::kMagnetSize, PlayTuning::kMagnetMass,
                                 engine::MeshShape::Cylinder);
    });
}

}  // namespace Vyx

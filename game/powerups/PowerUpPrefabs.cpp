#include "game/powerups/PowerUpPrefabs.h"

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "game/play/ItemBody.h"
#include "game/play/PlayTuning.h"
#include "game/powerups/BombItem.h"
#include "game/powerups/MagentItem.h"

namespace Vyx {
namespace {

using engine::Vector3;

// The same bodies the field's own models carry: cube tuning at the power-up's size and mass.
BodySettings PowerUpBody(float size, float mass) {
    BodySettings body;
    body.size = Vector3::one() * size;
    body.mass = mass;
    body.friction = PlayTuning::kCubeFriction;
    body.bounciness = PlayTuning::kCubeBounciness;
    body.drag = PlayTuning::kCubeDrag;
    body.angularDrag = PlayTuning::kCubeAngularDrag;
    body.continuousCollision = PlayTuning::kCubeContinuousCollision;
    return body;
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
    root.AddComponent<ItemBody>(PowerUpBody(size, mass));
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

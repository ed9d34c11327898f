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
#include "game/play/BaseItem.h"
#include "game/play/Cube.h"
#include "game/play/PlayTuning.h"
#include "game/play/RubberEffect.h"

namespace Vyx {
namespace {

using engine::Vector3;

constexpr int kCubeNumberCount = 19;

engine::Color FromHsv(float hue, float saturation, float value) {
    const float c = value * saturation;
    const float h = std::fmod(hue / 60.0f, 6.0f);
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    if (h < 1.0f) {
        r = c, g = x;
    } else if (h < 2.0f) {
        r = x, g = c;
    } else if (h < 3.0f) {
        g = c, b = x;
    } else if (h < 4.0f) {
        g = x, b = c;
    } else if (h < 5.0f) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    return {r + m, g + m, b + m, 1.0f};
}

// Dark labels on light faces, white on dark ones.
engine::Color LabelColorFor(const engine::Color& face) {
    const float luminance = 0.2126f * face.r + 0.7152f * face.g + 0.0722f * face.b;
    return luminance > 0.55f ? engine::Color{0.12f, 0.12f, 0.14f, 1.0f}
                             : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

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

void AddTrail(engine::GameObject& root) {
    engine::GameObject& trail = engine::GameObject::Create("trail", root.transform());
    trail.AddComponent<engine::MeshRenderer>(engine::MeshShape::Quad);
    trail.transform().SetLocalScale({0.6f, 0.6f, 2.0f});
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
    AddTrail(root);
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
    AddTrail(root);
    // The power-up logic is added on top of this body by its own component.
    root.AddComponent<BaseItem>(type);
    return root;
}

BodySettings PowerUpBody(float size, float mass) {
    return {size, mass};
}

}  // namespace

void PlayPrefabs::RegisterCubeMaterials() {
    for (int i = 0; i < kCubeNumberCount; ++i) {
        const int number = 2 << i;
        // Golden-angle hue steps keep neighbouring numbers far apart on the colour wheel.
        const float hue = std::fmod(static_cast<float>(i) * 137.508f + 20.0f, 360.0f);
        const float value = i % 2 == 0 ? 0.95f : 0.72f;
        engine::Material material;
        material.name = "cube_2/" + std::to_string(number);
        material.color = FromHsv(hue, 0.7f, value);
        material.label = Cube::CubeNumber2Name(number);
        material.labelColor = LabelColorFor(material.color);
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

/*
 * Registers builders for the two power-up models, "Bomb" and "magent". Nothing is built at
 * registration; each builder, when run, makes a root object, adds body, look and trail from the
 * sizes and masses in PlayTuning, and puts the item's logic on last.
 */
#include "game/powerups/PowerUpPrefabs.h"

#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/PlayPrefabs.h"
#include "game/play/PlayTuning.h"
#include "game/powerups/BombItem.h"
#include "game/powerups/MagentItem.h"

namespace Vyx {
namespace {

using engine::Vector3;

engine::GameObject& NewRoot(const char* name, engine::Transform* parent) {
    return parent != nullptr ? engine::GameObject::Create(name, *parent)
                             : engine::GameObject::Create(name);
}

// The field's own body and trail; the look is the bomb's sphere or the magnet's horseshoe.
template <class Item>
engine::GameObject& Build(engine::Transform* parent, const char* name, float size, float mass) {
    engine::GameObject& root = NewRoot(name, parent);
    PlayPrefabs::AddBody(root, size, mass);
    // Chosen at compile time; an Item other than MagentItem gets the sphere.
    if constexpr (std::is_same_v<Item, MagentItem>) {
        PlayPrefabs::AddHorseshoe(root, size);
    } else {
        PlayPrefabs::AddMesh(root, engine::MeshShape::Sphere, size);
    }
    PlayPrefabs::AddTrail(root, size);
    root.AddComponent<Item>();
    return root;
}

}  // namespace

void PowerUpPrefabs::Register() {
    // The return type is spelled out because the lambda would otherwise deduce a plain GameObject
    // and return by value instead of by reference.
    engine::Prefabs::Register("Bomb", [](engine::Transform* parent) -> engine::GameObject& {
        return Build<BombItem>(parent, "Bomb", PlayTuning::kBombSize, PlayTuning::kBombMass);
    });
    engine::Prefabs::Register("magent", [](engine::Transform* parent) -> engine::GameObject& {
        return Build<MagentItem>(parent, "magent", PlayTuning::kMagnetSize,
                                 PlayTuning::kMagnetMass);
    });
}

}  // namespace Vyx

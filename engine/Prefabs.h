#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

/// Models loaded by resource path ("Cube", "Bomb", "tx_hit", "Scene/scene3"): each is a builder
/// registered under its path that makes a fresh object tree. Tuning values live in the builders.
class Prefabs {
public:
    /// Builds the object under `parent` (or at the scene root) and answers its root.
    using Builder = std::function<GameObject&(Transform* parent)>;

    /// Registers (or replaces) the builder of a path.
    static void Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    /// A new instance, or null with a logged error when nothing is registered under the path.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    /// Forgets every builder, for tests.
    static void Clear();
};

}  // namespace engine

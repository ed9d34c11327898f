#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

class Component;

/// A scene object: name, tag, layer, active flag, a Transform and a list of components. Owned
/// by the engine; create with GameObject::Create and end with Destroy. Main thread only.
class GameObject final : public Object {
public:
    /// A new active root object in the active scene.
    static GameObject& Create(std::string name = "GameObject");
    /// A new object under `parent` (local pose at identity), in the parent's scene.
    static GameObject& Create(std::string name, Transform& parent);
    /// The first active, not destroyed object of that name, in creation order; null if none.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs Awake (first time), OnEnable or OnDisable on the components that change state;
    /// deactivation also ends their coroutines.
    void SetActive(bool active);

    /// Adds a component built from `args`; Awake and OnEnable run at once when the object is
    /// active, Start before the component's first Update.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component), TypeKeyOf<T>());
        return result;
    }
    /// The first component of type T (or derived) that is not destroyed, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = As<T>(*c); typed != nullptr && IsUsable(*c)) {
                return typed;
            }
        }
        return nullptr;
    }
    /// This object's T, else the first in its descendants (depth first, creation order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>(); own != nullptr) {
            return own;
        }
        for (std::size_t i = 0; i < transform_.childCount(); ++i) {
            if (T* found =
                    transform_.GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive);
                found != nullptr) {
                return found;
            }
        }
        return nullptr;
    }
    /// Appends every T of this object and its descendants to `out`.
    template <class T, class Allocator>
    void GetComponentsInChildren(std::vector<T*, Allocator>& out,
                                 bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* typed = As<T>(*c); typed != nullptr && IsUsable(*c)) {
                out.push_back(typed);
            }
        }
        for (std::size_t i = 0; i < transform_.childCount(); ++i) {
            transform_.GetChild(i).gameObject().GetComponentsInChildren(out, includeInactive);
        }
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& GetComponentAt(std::size_t index) const { return *components_[index]; }

private:
    friend class Engine;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject&);

    GameObject(std::string name, Scene scene);
    static bool IsUsable(const Component& component);
    /// One address per class, the same in every module of the process: comparing two is what
    /// comparing the classes' type_info would be, without a name compare on every mismatch.
    using TypeKey = const void*;
    template <class T>
    static TypeKey TypeKeyOf() {
        static const TypeKey key = InternType(typeid(T));
        return key;
    }
    static TypeKey InternType(const std::type_info& type);
    /// The component as a T, or null. A final class is told by its exact type, which spares
    /// the hierarchy walk of a cast in the lookups that run for every neighbour of a cube.
    /// C is Component; as a parameter it keeps the member access dependent, for Component is
    /// still incomplete here.
    template <class T, class C = Component>
    static T* As(C& component) {
        if constexpr (std::is_final_v<T>) {
            return component.typeKey_ == TypeKeyOf<T>() ? static_cast<T*>(&component) : nullptr;
        } else {
            return dynamic_cast<T*>(&component);
        }
    }
    /// `type` is the TypeKeyOf the component's own class.
    void Attach(std::unique_ptr<Component> component, TypeKey type);
    /// Recomputes activeInHierarchy for this subtree and runs the hooks that follow from it.
    void RefreshActive();
    void SetSceneRecursive(Scene scene);

    // What every contact and every pass reads comes first, beside the destroyed flag, so that
    // asking an object costs one cache line; the names, read by lookups only, come last.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    /// No component has a "persist" contact handler (walls, the floor): none can gain one, so
    /// this holds until a component is added.
    mutable bool collisionStaySilent_ = false;
    /// A component was destroyed while the object lives: the end of the frame takes it off this
    /// object's list and walks no other object's.
    bool componentsDestroyed_ = false;
    Scene scene_;
    /// The only component with a "persist" contact handler, as last found: handlers are only
    /// ever lost, not gained, until a component is added or removed, which forgets it.
    mutable const Component* onlyStayHandler_ = nullptr;
    std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>> components_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
};

/// Keeps a root object (the root of `object`) alive when its scene is unloaded.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine

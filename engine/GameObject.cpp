/*
 * Creates and finds scene objects, attaches components and keeps each object's cached active state
 * in step with its parents. SetActive changes the object's own flag; RefreshActive derives the
 * effective one, copies it to the components, runs their hooks and goes on to the children. Attach
 * runs the same waking hooks for a component that arrives while the object is active.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(std::string name, Scene scene)
    : scene_(scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return Engine::Instance().CreateObject(std::move(name), nullptr);
}

GameObject& GameObject::Create(std::string name, Transform& parent) {
    return Engine::Instance().CreateObject(std::move(name), &parent);
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& object : Engine::Instance().objects_) {
        if (!object->IsDestroyed() && object->activeInHierarchy_ && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

bool GameObject::IsUsable(const Component& component) {
    return !component.IsDestroyed();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    if (IsDestroyed()) {
        return;
    }
    // Reads the parent's cached flag instead of climbing to the root, so a parent must be up to
    // date before its children; the walk below goes top down for that.
    const Transform* parent = transform_.parent();
    const bool active =
        activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    // An unchanged result ends the walk. Under an inactive parent, SetActive(true) still computes
    // false and runs no hook; the child wakes when the parent's own refresh reaches it.
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    // Every component first, before any hook can run and change it again.
    for (const auto& c : components_) {
        c->objectActive_ = active;
    }
    // Hooks may add components, reparent or toggle this object again: index loops, and stop as
    // soon as a nested change has taken over.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
        Component& c = *components_[i];
        if (active) {
            Engine::Awaken(c);
            Engine::EnableHook(c);
        } else {
            Engine::DisableHook(c);
            c.StopAllCoroutines();
        }
    }
    for (std::size_t i = 0; i < transform_.childCount() && activeInHierarchy_ == active; ++i) {
        transform_.GetChild(i).gameObject().RefreshActive();
    }
}

void GameObject::SetSceneRecursive(Scene scene) {
    scene_ = scene;
    for (Transform* child : transform_.children_) {
        child->gameObject().SetSceneRecursive(scene);
    }
}

GameObject::TypeKey GameObject::InternType(const std::type_info& type) {
    // type_info's own equality decides, so a class keeps one key across modules and two
    // classes of internal linkage never share one, whatever their names. Runs once a class.
    static std::mutex guard;
    static std::vector<const std::type_info*> known;
    const std::lock_guard lock(guard);
    const auto same = [&type](const std::type_info* other) { return *other == type; };
    // The first type_info seen for a class supplies the key; another module's equal copy is
    // answered with that first address.
    if (const auto found = std::find_if(known.begin(), known.end(), same); found != known.end()) {
        return *found;
    }
    known.push_back(&type);
    return &type;
}

void GameObject::Attach(std::unique_ptr<Component> component, TypeKey type) {
    Component& c = *component;
    c.gameObject_ = this;
    c.typeKey_ = type;
    c.objectActive_ = activeInHierarchy_;
    components_.push_back(std::move(component));
    // Both remember a search of the earlier components; the new one may have a "persist" contact
    // handler, so they are forgotten.
    collisionStaySilent_ = false;
    onlyStayHandler_ = nullptr;
    Engine& engine = Engine::Instance();
    engine.Register(c);
    // A component added to a destroyed object is still owned and registered, but is at once queued
    // for destruction and gets no Awake or OnEnable here.
    if (IsDestroyed()) {
        engine.RequestDestroy(c);
        return;
    }
    if (activeInHierarchy_) {
        Engine::Awaken(c);
        Engine::EnableHook(c);
    }
}

void DontDestroyOnLoad(GameObject& object) {
    object.transform().root().gameObject().SetSceneRecursive(SceneManager::PersistentScene());
}

}  // namespace engine

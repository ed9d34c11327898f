/*
 * Creates, looks up, switches and unloads scenes, all by working on lists the Engine holds. A
 * Scene is only a handle, looked up again on each query, so it can outlive what it names. Loading
 * creates an empty scene, makes it active while its registered builder runs, and then puts the
 * earlier active scene back. The persistent scene has a fixed handle and can be neither activated
 * nor unloaded.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr int kPersistentHandle = -1;
}  // namespace

bool Scene::IsValid() const {
    return Engine::Instance().FindScene(handle) != nullptr;
}

std::string_view Scene::name() const {
    const auto* info = Engine::Instance().FindScene(handle);
    // The view refers to the name in the engine's record, so copy it before a call that adds or
    // removes scenes.
    return info != nullptr ? std::string_view(info->name) : std::string_view{};
}

Scene SceneManager::CreateScene(std::string name) {
    Engine& e = Engine::Instance();
    // The counter only moves forward here, so a handle left over from an unloaded scene does not
    // come to mean a new one. Names are not checked and may repeat.
    const int handle = e.nextSceneHandle_++;
    e.scenes_.push_back({handle, std::move(name)});
    return Scene{handle};
}

Scene SceneManager::GetActiveScene() {
    return Scene{Engine::Instance().activeScene_};
}

bool SceneManager::SetActiveScene(Scene scene) {
    if (!scene.IsValid() || scene.handle == kPersistentHandle) {
        return false;
    }
    Engine::Instance().activeScene_ = scene.handle;
    return true;
}

bool SceneManager::UnloadScene(Scene scene) {
    Engine& e = Engine::Instance();
    if (!scene.IsValid() || scene.handle == kPersistentHandle) {
        Log::Warning("UnloadScene: not a loaded scene");
        return false;
    }
    for (const auto& object : e.objects_) {
        // Only parentless objects are passed on; their children are expected to go with them.
        if (object->scene() == scene && object->transform().parent() == nullptr) {
            Destroy(*object);
        }
    }
    // The record goes at once, so the handle is already invalid when this returns. It must go
    // before the search below, which could otherwise pick the scene being unloaded.
    std::erase_if(e.scenes_, [&](const Engine::SceneInfo& s) { return s.handle == scene.handle; });
    if (e.activeScene_ == scene.handle) {
        auto next = std::find_if(e.scenes_.begin(), e.scenes_.end(),
                                 [](const auto& s) { return s.handle != kPersistentHandle; });
        e.activeScene_ = next != e.scenes_.end() ? next->handle : CreateScene("Untitled").handle;
    }
    return true;
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    auto& builders = Engine::Instance().sceneBuilders_;
    for (auto& [known, existing] : builders) {
        // Replacing in place keeps one entry per name, which the lookups by first match rely on.
        if (known == name) {
            existing = std::move(builder);
            return;
        }
    }
    builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) {
    const auto& builders = Engine::Instance().sceneBuilders_;
    return std::any_of(builders.begin(), builders.end(),
                       [&](const auto& b) { return b.first == name; });
}

Scene SceneManager::LoadSceneAdditive(std::string_view name) {
    Engine& e = Engine::Instance();
    auto it = std::find_if(e.sceneBuilders_.begin(), e.sceneBuilders_.end(),
                           [&](const auto& b) { return b.first == name; });
    if (it == e.sceneBuilders_.end()) {
        Log::Error("LoadSceneAdditive: no scene named '" + std::string(name) + "'");
        return Scene{};
    }
    const Builder builder = it->second;  // a copy: the builder may register scenes
    const Scene scene = CreateScene(std::string(name));
    // Read before activeScene_ is overwritten, or there would be nothing to go back to.
    const Scene previous = GetActiveScene();
    e.activeScene_ = scene.handle;
    // Calling an empty std::function would throw; a scene registered without a builder just stays
    // empty.
    if (builder) {
        builder(scene);
    }
    // The builder may have unloaded the previous scene. The active scene is then left as it
    // stands.
    if (previous.IsValid()) {
        e.activeScene_ = previous.handle;
    }
    return scene;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : Engine::Instance().scenes_) {
        // With several scenes of one name, the first in the list is the answer.
        if (s.name == name) {
            return Scene{s.handle};
        }
    }
    return Scene{};
}

Scene SceneManager::PersistentScene() {
    return Scene{kPersistentHandle};
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// A handle to a loaded scene: a group of root objects that is unloaded together.
struct Scene {
    int handle = 0;

    bool IsValid() const;
    /// The name given when it was created; empty for an invalid scene.
    std::string_view name() const;
    bool operator==(const Scene&) const = default;
};

/// Scenes as the game uses them: additive loads from registered builders, unloads that spare
/// objects marked DontDestroyOnLoad. New objects go into the active scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene)>;

    /// An empty scene of that name; it does not become active.
    static Scene CreateScene(std::string name);
    static Scene GetActiveScene();
    /// Answers false for an invalid scene.
    static bool SetActiveScene(Scene scene);
    /// Destroys every object of the scene at the end of the frame and forgets the scene.
    /// The persistent scene cannot be unloaded. When the active scene goes, another loaded one
    /// (or a new empty one) becomes active. Answers false for an invalid scene.
    static bool UnloadScene(Scene scene);

    /// Registers what builds the scene `name` (its objects), replacing an earlier builder.
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    /// Creates the scene and runs its builder with the scene active (objects land in it), then
    /// restores the active scene. An unknown name is logged and answers an invalid scene.
    static Scene LoadSceneAdditive(std::string_view name);
    /// The loaded scene of that name, or an invalid scene.
    static Scene GetSceneByName(std::string_view name);
    /// The scene of objects marked DontDestroyOnLoad.
    static Scene PersistentScene();
};

}  // namespace engine

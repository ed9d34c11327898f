#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Collision.h"
#include "engine/PhysicsSystem.h"
#include "engine/RenderSystem.h"
#include "engine/Scene.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class CoroutineScheduler;
class TweenSystem;

enum class CollisionPhase { Enter, Stay, Exit };

/// The frame loop and the owner of every scene object; one per process (Instance()).
/// Frame(dt) runs, in order:
///   input hook; Start pass; fixed steps of 0.02 s (as many as the accumulated time needs,
///   at most 0.1 s a frame): FixedUpdate, physics Step, physics DeliverContacts; Start pass;
///   Update; coroutines; tweens; UI hook; LateUpdate; deferred destroys; render.
/// Objects and components are visited in creation order. Main thread only.
class Engine {
public:
    static Engine& Instance() {
        // Never destroyed: objects must not be torn down during static destruction. Inline, as
        // every time and physics accessor asks for it.
        static Engine* engine = new Engine();
        return *engine;
    }

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame of `dt` real seconds.
    void Frame(float dt);
    /// Destroys every object (running OnDisable/OnDestroy), ends coroutines and tweens, removes
    /// the hooks, physics and renderer, clears the scenes and resets time, time scale and the
    /// random seed: a fresh engine for the next test.
    void Reset();

    /// Called first in each frame (input events are turned into game calls there).
    void SetInputHook(std::function<void()> hook);
    /// Called after the tweens each frame; the UI toolkit registers itself here.
    void SetUiHook(std::function<void()> hook);
    void SetPhysics(std::unique_ptr<PhysicsSystem> physics);
    PhysicsSystem* Physics() const { return physics_.get(); }
    void SetRenderer(std::unique_ptr<RenderSystem> renderer);
    RenderSystem* Renderer() const { return renderer_.get(); }

    /// Contact notification for every component of `receiver` (active, not destroyed); used by
    /// the physics system in DeliverContacts.
    void SendCollision(GameObject& receiver, CollisionPhase phase, const Collision& collision);
    /// Whether a "persist" contact would reach a component of `receiver` that wants it now.
    static bool HearsCollisionStay(const GameObject& receiver);

    /// App sent to / back from the background: OnApplicationPause on every component.
    void NotifyPause(bool paused);
    /// App quitting: OnApplicationQuit on every component (once).
    void NotifyQuit();
    /// The platform reports low memory: every registered handler runs.
    void NotifyLowMemory();
    /// Registers a low-memory handler; answers an id for RemoveLowMemoryHandler.
    int AddLowMemoryHandler(std::function<void()> handler);
    void RemoveLowMemoryHandler(int id);

    /// Game code asks the app to end (the app's main loop reads it).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    /// Live (not destroyed) objects, for tests and tools.
    std::size_t ObjectCount() const;

    /// Appends every component of type T of every loaded scene that is active and enabled and
    /// not destroyed, in creation order.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        for (Component* component : components_) {
            if (IsLive(*component)) {
                if (auto* typed = dynamic_cast<T*>(component)) {
                    out.push_back(typed);
                }
            }
        }
    }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend struct Scene;
    friend class Time;
    friend class TweenSystem;
    friend class Transform;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DontDestroyOnLoad(GameObject&);

    struct SceneInfo {
        int handle;
        std::string name;
    };

    Engine();
    ~Engine();

    GameObject& CreateObject(std::string name, Transform* parent);
    void Register(Component& component);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void MarkSubtreeDestroyed(GameObject& object);
    void FlushDestroyed();
    void FinalizeComponent(Component& component);
    void RunStartPass();
    void RunFixedSteps(float scaledDelta);
    template <class Hook>
    void ForEachRunning(std::uint8_t hookBit, Hook hook);
    /// The components that may run a per-step hook, in creation order.
    const std::vector<Component*>& RunnersOf(std::uint8_t hookBit);
    /// Takes destroyed components, and those whose hook turned out empty, off the hook lists.
    void DropIdleRunners();

    static bool IsLive(const Component& component);
    /// Whether `handler`, a component with a "persist" contact handler, wants the contact now.
    static bool WouldHearStay(const Component& handler);
    /// Hook helpers that respect the component's state.
    static void Awaken(Component& component);
    static void EnableHook(Component& component);
    static void DisableHook(Component& component);

    const SceneInfo* FindScene(int handle) const;
    void ResetScenes();

    // Objects in creation order (owned); components in creation order (owned by objects).
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    /// Set when a waiting component may have become startable.
    bool startPassDue_ = false;
    // Per-step hook lists: components_ less those known to leave the hook empty. New components
    // are appended; destroyed ones leave with the frame's flush, so none is ever freed.
    static const std::array<std::uint8_t, 3> kPerStepHooks;
    std::array<std::vector<Component*>, 3> runners_;
    /// A pass met a component whose hook turned out empty: the lists are cleaned after the frame.
    bool idleRunnersSeen_ = false;
    std::size_t destroyRequests_ = 0;
    bool flushing_ = false;
    /// An object was put under a destroyed one since the flush last looked: only then can a
    /// destroyed object have a live child to take along.
    bool childOfDestroyedAdded_ = false;

    std::unique_ptr<CoroutineScheduler> coroutines_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<RenderSystem> renderer_;
    std::function<void()> inputHook_;
    std::function<void()> uiHook_;
    std::vector<std::pair<int, std::function<void()>>> lowMemoryHandlers_;
    int nextHandlerId_ = 1;
    bool quitRequested_ = false;
    bool quitNotified_ = false;

    // Time.
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    std::int64_t fixedStepCount_ = 0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;

    // Scenes.
    std::vector<SceneInfo> scenes_;
    std::vector<std::pair<std::string, SceneManager::Builder>> sceneBuilders_;
    int activeScene_ = 0;
    int nextSceneHandle_ = 1;
};

}  // namespace engine

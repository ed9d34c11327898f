#pragma once

#include <cstdint>

#include "engine/Collision.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

/// Base of every behaviour attached to a GameObject. Override the hooks you need; the engine
/// calls them on the main thread in creation order:
///   Awake      once, when the component is added to an active object (or the object is first
///              activated);
///   OnEnable   each time it becomes enabled and active in the hierarchy;
///   Start      once, before its first FixedUpdate/Update (components added during a frame
///              start at the next frame's start pass);
///   FixedUpdate, Update, LateUpdate   every fixed step / frame while enabled and active;
///   OnDisable  when it stops being enabled and active, and before OnDestroy;
///   OnDestroy  at the end of the frame in which it (or its object) was destroyed.
/// The constructor runs before the component is attached: use Awake for set-up that needs
/// gameObject() or transform().
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }

    bool enabled() const { return enabled_; }
    /// Runs OnEnable / OnDisable when the change matters (the object is active).
    void SetEnabled(bool enabled);
    /// Enabled, object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return enabled_ && !IsDestroyed() && objectActive_; }

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return gameObject_->AddComponent<T>(std::forward<Args>(args)...);
    }

    /// Runs the routine until its first wait, then once per frame after Update until it ends.
    /// The routine ends with this component (destroyed) or its object (destroyed or
    /// deactivated). Refused (logged) while the object is inactive or destroyed.
    CoroutineHandle StartCoroutine(Coroutine routine);
    /// Ends one routine of this component; its frame is released safely even from inside.
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Overrides never call the defaults of the per-step hooks below: a default that runs marks
    // its hook unused, and the engine stops calling it for this component.
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {
        unusedHooks_ |= kCollisionEnterHook;
    }
    virtual void OnCollisionStay(const Collision& /*collision*/) {
        unusedHooks_ |= kCollisionStayHook;
    }
    virtual void OnCollisionExit(const Collision& /*collision*/) {
        unusedHooks_ |= kCollisionExitHook;
    }
    /// Asked before each "persist" contact: a stay handler with nothing to do for now answers
    /// false, and the contact is neither built nor sent for it. Must not change anything.
    virtual bool WantsCollisionStay() const { return true; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Per-step hooks, as a class names those it leaves to the defaults.
    struct StepHooks {
        bool fixedUpdate = false;
        bool update = false;
        bool lateUpdate = false;
    };
    /// For a final class that overrides none of `empty`: says so before the defaults could, so
    /// that it is never visited for them, not even while its object waits inactive (a hidden
    /// trail) and the defaults never get to run.
    void LeaveStepHooksEmpty(StepHooks empty) {
        if (empty.fixedUpdate) {
            unusedHooks_ |= kFixedUpdateHook;
        }
        if (empty.update) {
            unusedHooks_ |= kUpdateHook;
        }
        if (empty.lateUpdate) {
            unusedHooks_ |= kLateUpdateHook;
        }
    }

private:
    friend class Engine;
    friend class GameObject;
    friend class CoroutineScheduler;

    enum HookBit : std::uint8_t {
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kCollisionEnterHook = 8,
        kCollisionStayHook = 16,
        kCollisionExitHook = 32,
    };
    bool UsesHook(std::uint8_t hook) const { return (unusedHooks_ & hook) == 0; }

    // The flags every pass reads first, right behind the destroyed flag, so that skipping a
    // component costs one cache line.
    bool enabled_ = true;
    /// Its object's activeInHierarchy, kept in step by the object: a pass asks it of every
    /// component, and most hooks never read the object's own first cache line.
    bool objectActive_ = true;
    bool awoken_ = false;
    bool started_ = false;
    /// OnEnable ran and OnDisable has not yet.
    bool enabledHookActive_ = false;
    /// HookBits of the hooks this component's class leaves to the empty default.
    std::uint8_t unusedHooks_ = 0;
    GameObject* gameObject_ = nullptr;
    /// Its class, as GameObject::TypeKeyOf gives it.
    const void* typeKey_ = nullptr;
};

}  // namespace engine

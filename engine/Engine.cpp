/*
 * Owns the objects, systems and clocks and advances them frame by frame: input, Start calls, fixed
 * steps with physics, Update, coroutines, tweens, UI, LateUpdate, then destruction and rendering.
 * Objects own their components, while components_, pendingStart_ and runners_ list them by raw
 * pointer. Destroying therefore only marks things and stops their routines; FlushDestroyed later
 * calls OnDisable and OnDestroy, purges the raw lists and then frees the memory. Callbacks may
 * create or destroy while a loop runs, so many loops go by index, and flags are set before the
 * callback they guard.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/Component.h"
#include "engine/CoroutineScheduler.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TweenSystem.h"

namespace engine {

namespace {
constexpr int kPersistentHandle = -1;
constexpr int kMaxFixedSteps = 5;  // 0.1 s of 0.02 s steps
constexpr double kStepTolerance = 1e-6;
constexpr std::uint32_t kDefaultSeed = 5489u;
}  // namespace

// The position of a hook here is also the index of its list in runners_; Register, RunnersOf and
// DropIdleRunners agree through this array.
const std::array<std::uint8_t, 3> Engine::kPerStepHooks{
    Component::kFixedUpdateHook, Component::kUpdateHook, Component::kLateUpdateHook};

Engine::Engine()
    : coroutines_(std::make_unique<CoroutineScheduler>()),
      tweens_(std::make_unique<TweenSystem>()) {
    ResetScenes();
}

// Defined here, where CoroutineScheduler and TweenSystem are complete types, as their unique_ptr
// needs in order to delete them.
Engine::~Engine() = default;

void Engine::Frame(float dt) {
    // Written so that NaN fails the test too and becomes 0 like a negative dt; added to the clocks
    // it would stay there for good.
    if (!(dt >= 0.0f)) {
        dt = 0.0f;
    }
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    unscaledTime_ += dt;
    // Only scaled time is capped; the unscaled clock above takes the full dt. The cap comes before
    // timeScale_, so a scale of 2 can still give twice the maximum.
    deltaTime_ = std::min(dt, Time::kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;

    if (inputHook_) {
        inputHook_();
    }
    RunStartPass();
    RunFixedSteps(deltaTime_);
    // Starts what the fixed steps created, so it gets its first Update in this frame. What Update
    // creates waits for the next frame's pass.
    RunStartPass();
    ForEachRunning(Component::kUpdateHook, [](Component& c) { c.Update(); });
    coroutines_->Run();
    tweens_->Step(deltaTime_, unscaledDeltaTime_);
    if (uiHook_) {
        uiHook_();
    }
    ForEachRunning(Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
    // Placed after LateUpdate, so objects destroyed in this frame stay in memory for all its
    // hooks, and before Render, which then runs without them.
    FlushDestroyed();
    // Between passes, so no list changes under one; a pile at rest flushes nothing for minutes.
    if (idleRunnersSeen_) {
        DropIdleRunners();
    }
    if (renderer_) {
        renderer_->Render();
    }
}

bool Engine::IsLive(const Component& component) {
    return !component.IsDestroyed() && component.isActiveAndEnabled();
}

void Engine::RunFixedSteps(float scaledDelta) {
    fixedAccumulator_ += scaledDelta;
    int steps = 0;
    // The tolerance lets a step run when rounding leaves the sum just short of a full one, such as
    // 0.0199999 for 0.02.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - kStepTolerance) {
        // With 0.15 s banked, five 0.02 s steps leave 0.05 s; a sixth step is due, so the rest is
        // dropped.
        if (steps == kMaxFixedSteps) {
            // Too far behind: drop the backlog rather than spiral.
            fixedAccumulator_ = 0.0;
            break;
        }
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        ++fixedStepCount_;
        inFixedStep_ = true;
        ForEachRunning(Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
        // Contacts are delivered after the physics step and while inFixedStep_ is still true, so
        // collision hooks count as part of the fixed step.
        if (physics_) {
            physics_->Step(Time::kFixedDeltaTime);
            physics_->DeliverContacts();
        }
        inFixedStep_ = false;
    }
    // A step taken within the tolerance can leave the sum a hair below zero.
    fixedAccumulator_ = std::max(fixedAccumulator_, 0.0);
}

template <class Hook>
void Engine::ForEachRunning(std::uint8_t hookBit, Hook hook) {
    // Register may append and move the vector's storage during a hook; the reference and an index
    // survive that, an iterator would not.
    const std::vector<Component*>& runners = RunnersOf(hookBit);
    // Components added during the pass are not started yet, so the list may lag behind.
    const std::size_t count = runners.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = runners[i];
        // A component can stop using a hook after it was registered. It is only noted here, since
        // erasing it would shift the entries still to be visited; DropIdleRunners does that
        // between passes.
        if (!c->UsesHook(hookBit)) {
            idleRunnersSeen_ = true;
            continue;
        }
        // A component gets no per-step hook before Start has been called on it.
        if (c->started_ && c->isActiveAndEnabled()) {
            hook(*c);
        }
    }
}

void Engine::DropIdleRunners() {
    idleRunnersSeen_ = false;
    for (std::size_t i = 0; i < kPerStepHooks.size(); ++i) {
        const std::uint8_t hook = kPerStepHooks[i];
        std::erase_if(runners_[i],
                      [hook](const Component* c) { return c->IsDestroyed() || !c->UsesHook(hook); });
    }
}

// The bit must be one of those in kPerStepHooks. For another, find returns the end and the index
// has no list.
const std::vector<Component*>& Engine::RunnersOf(std::uint8_t hookBit) {
    const auto slot = std::find(kPerStepHooks.begin(), kPerStepHooks.end(), hookBit);
    return runners_[static_cast<std::size_t>(slot - kPerStepHooks.begin())];
}

void Engine::RunStartPass() {
    // Only a new component, an awakening or an enabling can make a waiting one startable.
    if (!startPassDue_) {
        return;
    }
    // Cleared before the loop, so that a component registered, awoken or enabled by a Start call
    // makes another pass due.
    startPassDue_ = false;
    std::size_t kept = 0;
    // Start may add components; they are appended and started in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->IsDestroyed() || c->started_) {
            continue;
        }
        if (c->awoken_ && c->isActiveAndEnabled()) {
            // Set before the call, so that Start is not called twice whatever it does.
            c->started_ = true;
            c->Start();
            continue;
        }
        // Those that cannot start yet move to the front in their old order: from A waiting, B
        // started, C waiting remain A and C. As kept never exceeds i, no unread entry is
        // overwritten.
        pendingStart_[kept++] = c;
    }
    pendingStart_.resize(kept);
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    // A child takes the scene of its parent, a root object the active one.
    const Scene scene = parent != nullptr ? parent->gameObject().scene() : Scene{activeScene_};
    // Objects are held by pointer, so the returned reference stays valid when objects_ grows.
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    GameObject& object = *objects_.back();
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
        // A child of a parent already marked must be marked as well, or it would outlive the
        // parent it points to.
        if (parent->gameObject().IsDestroyed()) {
            RequestDestroy(object);
        }
    }
    return object;
}

// Enters a new component in the raw lists without calling any of its hooks. Awake comes from
// Awaken and Start from the next start pass, once the component is awake and active.
void Engine::Register(Component& component) {
    components_.push_back(&component);
    pendingStart_.push_back(&component);
    startPassDue_ = true;
    // Creation order is kept by appending; a new component may still use every hook it has not
    // said it leaves empty.
    for (std::size_t i = 0; i < kPerStepHooks.size(); ++i) {
        if (component.UsesHook(kPerStepHooks[i])) {
            runners_[i].push_back(&component);
        }
    }
}

// Marks the object and all below it, and leaves the callbacks and the freeing to FlushDestroyed. A
// repeated call does nothing, so the counter only rises for a new request.
void Engine::RequestDestroy(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    MarkSubtreeDestroyed(object);
    ++destroyRequests_;
}

void Engine::RequestDestroy(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    component.MarkDestroyed();
    // Tells the flush to erase components from an object that itself survives. A destroyed object
    // needs no such flag, as its components are freed with it.
    if (component.gameObject_ != nullptr) {
        component.gameObject_->componentsDestroyed_ = true;
    }
    coroutines_->StopAll(component);
    ++destroyRequests_;
}

// Routines stop at once, while OnDisable and OnDestroy wait for the flush. A child already marked
// is skipped, because its own request has walked its subtree.
void Engine::MarkSubtreeDestroyed(GameObject& object) {
    object.MarkDestroyed();
    for (const auto& c : object.components_) {
        if (!c->IsDestroyed()) {
            c->MarkDestroyed();
            coroutines_->StopAll(*c);
        }
    }
    for (Transform* child : object.transform().children_) {
        if (!child->gameObject().IsDestroyed()) {
            MarkSubtreeDestroyed(child->gameObject());
        }
    }
}

// OnDisable comes before OnDestroy. A component that was never awoken gets no OnDestroy, as it had
// no Awake to match it.
void Engine::FinalizeComponent(Component& c) {
    DisableHook(c);
    if (c.awoken_) {
        c.awoken_ = false;  // OnDestroy once
        c.OnDestroy();
    }
}

void Engine::FlushDestroyed() {
    // A flush called from OnDisable or OnDestroy returns at once; the outer loop picks up whatever
    // they requested.
    if (destroyRequests_ == 0 || flushing_) {
        return;
    }
    flushing_ = true;
    // OnDisable/OnDestroy may destroy or create more, or attach a child to a destroyed object
    // (it would keep a parent about to be freed): repeat until quiet.
    while (destroyRequests_ > 0 || childOfDestroyedAdded_) {
        // Reset before the callbacks, so a request made by one of them causes another round.
        destroyRequests_ = 0;
        // Children attached after the Destroy call go with their parent. Destroy takes every
        // child along, so only one attached since can be left: the others walk no object.
        if (std::exchange(childOfDestroyedAdded_, false)) {
            for (std::size_t i = 0; i < objects_.size(); ++i) {
                GameObject& o = *objects_[i];
                if (o.IsDestroyed()) {
                    for (Transform* child : o.transform().children_) {
                        if (!child->gameObject().IsDestroyed()) {
                            MarkSubtreeDestroyed(child->gameObject());
                        }
                    }
                }
            }
        }
        // The size is read again each time, as callbacks may add components. Those finalized in an
        // earlier round have both flags cleared and are passed over.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.IsDestroyed() && (c.awoken_ || c.enabledHookActive_)) {
                FinalizeComponent(c);
            }
        }
    }
    // The raw lists go first: these tests read the components, so the components must not be freed
    // yet.
    std::erase_if(pendingStart_, [](const Component* c) { return c->IsDestroyed(); });
    std::erase_if(components_, [](const Component* c) { return c->IsDestroyed(); });
    DropIdleRunners();
    for (const auto& object : objects_) {
        if (object->IsDestroyed()) {
            // Links are cut before anything is freed, so a surviving parent keeps no pointer to a
            // freed child. A destroyed parent needs no detaching, since its own child list is
            // cleared as well.
            object->transform().children_.clear();
            if (Transform* parent = object->transform().parent();
                parent != nullptr && !parent->gameObject().IsDestroyed()) {
                object->transform().DetachFromParent();
            }
        } else if (std::exchange(object->componentsDestroyed_, false)) {
            std::erase_if(object->components_,
                          [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
            // The remembered handler may be one of the components just freed. Its next use by
            // HearsCollisionStay walks the list again.
            object->onlyStayHandler_ = nullptr;
        }
    }
    // Last of all, as this frees the objects that the steps above still read.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyed(); });
    flushing_ = false;
}

// Objects go first, so that their OnDestroy still finds the physics, the renderer and the
// scheduler in place. The counters for scene handles and handler ids keep their values, so one
// kept from before matches nothing made later.
void Engine::Reset() {
    for (const auto& object : objects_) {
        RequestDestroy(*object);
    }
    FlushDestroyed();
    coroutines_->Clear();
    tweens_->Clear();
    physics_.reset();
    renderer_.reset();
    inputHook_ = nullptr;
    uiHook_ = nullptr;
    lowMemoryHandlers_.clear();
    quitRequested_ = false;
    quitNotified_ = false;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    fixedAccumulator_ = 0.0;
    fixedStepCount_ = 0;
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
    ResetScenes();
    Random::Seed(kDefaultSeed);
}

void Engine::SetInputHook(std::function<void()> hook) {
    inputHook_ = std::move(hook);
}
void Engine::SetUiHook(std::function<void()> hook) {
    uiHook_ = std::move(hook);
}
void Engine::SetPhysics(std::unique_ptr<PhysicsSystem> physics) {
    physics_ = std::move(physics);
}
void Engine::SetRenderer(std::unique_ptr<RenderSystem> renderer) {
    renderer_ = std::move(renderer);
}

void Engine::SendCollision(GameObject& receiver, CollisionPhase phase, const Collision& collision) {
    if (receiver.IsDestroyed() || !receiver.activeInHierarchy()) {
        return;
    }
    // Like common engines, disabled components hear contacts too; destroyed ones do not.
    for (std::size_t i = 0; i < receiver.components_.size(); ++i) {
        Component& c = *receiver.components_[i];
        if (c.IsDestroyed() || !c.awoken_) {
            continue;
        }
        switch (phase) {
            case CollisionPhase::Enter:
                if (c.UsesHook(Component::kCollisionEnterHook)) {
                    c.OnCollisionEnter(collision);
                }
                break;
            case CollisionPhase::Stay:
                if (c.UsesHook(Component::kCollisionStayHook) && c.WantsCollisionStay()) {
                    c.OnCollisionStay(collision);
                }
                break;
            case CollisionPhase::Exit:
                if (c.UsesHook(Component::kCollisionExitHook)) {
                    c.OnCollisionExit(collision);
                }
                break;
        }
        // A handler may destroy the receiver; the rest of its components then hear nothing. The
        // object can still be read, as it is freed only by a flush.
        if (receiver.IsDestroyed()) {
            return;
        }
    }
}

// Tells whether a Stay message would reach any component, and remembers on the receiver what its
// component list allows: no handler at all, or exactly one. Both notes hold only for the current
// list. Removing a component cannot add a handler, so the flush clears only the pointer.
bool Engine::HearsCollisionStay(const GameObject& receiver) {
    if (receiver.collisionStaySilent_ || receiver.IsDestroyed() || !receiver.activeInHierarchy()) {
        return false;
    }
    // A cube has one handler among its components: asked alone, without the walk.
    if (const Component* only = receiver.onlyStayHandler_;
        only != nullptr && only->UsesHook(Component::kCollisionStayHook)) {
        return WouldHearStay(*only);
    }
    const Component* handler = nullptr;
    std::size_t handlers = 0;
    bool hears = false;
    for (const auto& c : receiver.components_) {
        if (!c->UsesHook(Component::kCollisionStayHook)) {
            continue;
        }
        handler = c.get();
        ++handlers;
        // The walk goes on after the first true, because the number of handlers is needed for the
        // notes below.
        hears = hears || WouldHearStay(*c);
    }
    // Silence depends on the hook alone, not on WantsCollisionStay, whose answer may change from
    // call to call.
    receiver.collisionStaySilent_ = handlers == 0;
    receiver.onlyStayHandler_ = handlers == 1 ? handler : nullptr;
    return hears;
}

bool Engine::WouldHearStay(const Component& handler) {
    return !handler.IsDestroyed() && handler.awoken_ && handler.WantsCollisionStay();
}

void Engine::NotifyPause(bool paused) {
    // The count is fixed beforehand, so components added by a handler do not hear this pause.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *components_[i];
        if (c.awoken_ && !c.IsDestroyed()) {
            c.OnApplicationPause(paused);
        }
    }
}

void Engine::NotifyQuit() {
    if (quitNotified_) {
        return;
    }
    // Set before the calls, so a handler that calls NotifyQuit again does not repeat them. Only
    // Reset allows a second round.
    quitNotified_ = true;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *components_[i];
        if (c.awoken_ && !c.IsDestroyed()) {
            c.OnApplicationQuit();
        }
    }
}

void Engine::NotifyLowMemory() {
    Log::Warning("Low memory reported");
    // A copy: handlers may register or remove handlers.
    const auto handlers = lowMemoryHandlers_;
    // Going through the copy means that a handler removed by an earlier one still runs this time,
    // and one added now waits for the next report. Empty functions are skipped, as calling one
    // would throw.
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler();
        }
    }
}

int Engine::AddLowMemoryHandler(std::function<void()> handler) {
    // Ids are not reused, so removing the same handler twice cannot hit a later one.
    const int id = nextHandlerId_++;
    lowMemoryHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void Engine::RemoveLowMemoryHandler(int id) {
    std::erase_if(lowMemoryHandlers_, [id](const auto& h) { return h.first == id; });
}

std::size_t Engine::ObjectCount() const {
    // Objects marked but not yet flushed are still in objects_ and must be left out.
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(),
                                                  [](const auto& o) { return !o->IsDestroyed(); }));
}

void Engine::Awaken(Component& c) {
    if (c.awoken_ || c.IsDestroyed()) {
        return;
    }
    // Set before Awake, so that a call back into Awaken or EnableHook from there does not run it
    // twice.
    c.awoken_ = true;
    Instance().startPassDue_ = true;
    c.Awake();
}

void Engine::EnableHook(Component& c) {
    if (c.enabledHookActive_ || !c.isActiveAndEnabled()) {
        return;
    }
    Instance().startPassDue_ = true;
    // Awake precedes the first OnEnable. It may disable the component, and then OnEnable must not
    // follow, or enable it through a nested call, and then OnEnable has already run.
    Awaken(c);
    if (c.enabledHookActive_ || !c.isActiveAndEnabled()) {
        return;  // Awake changed the state
    }
    c.enabledHookActive_ = true;
    c.OnEnable();
}

// Pairs each OnDisable with an earlier OnEnable; a component that was never enabled, or is
// disabled already, hears nothing.
void Engine::DisableHook(Component& c) {
    if (!c.enabledHookActive_) {
        return;
    }
    c.enabledHookActive_ = false;
    c.OnDisable();
}

// Leaves two scenes, the persistent one under its fixed handle and a new active one. The active
// handle comes from a counter that only grows, so a handle from before the reset is no longer
// found.
void Engine::ResetScenes() {
    scenes_.clear();
    sceneBuilders_.clear();
    scenes_.push_back({kPersistentHandle, "DontDestroyOnLoad"});
    activeScene_ = nextSceneHandle_++;
    scenes_.push_back({activeScene_, "Main"});
}

// Returns null for an unknown handle. The pointer leads into scenes_, so it must not be kept
// across ResetScenes.
const Engine::SceneInfo* Engine::FindScene(int handle) const {
    for (const auto& s : scenes_) {
        if (s.handle == handle) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace engine

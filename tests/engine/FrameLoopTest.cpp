/*
 * Pins down the order of work inside one engine frame and what survives destruction, scene
 * unloading and a reset. The physics and render doubles, the input and UI hooks and the components
 * write into one shared journal, so a single list shows how the stages interleave. Contacts queued
 * in the physics double travel through SendCollision to the components of the receiver. A
 * destroyed object stops taking part at once, but its OnDisable and OnDestroy run only after
 * LateUpdate, which is why tests run a frame before counting objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

/// Physics stand-in: notes its calls and delivers the contacts it was given.
class FakePhysics : public engine::PhysicsSystem {
public:
    FakePhysics(std::vector<std::string>& journal) : journal_(journal) {}

    // Holds Refs and not plain pointers because an earlier contact in the same delivery may
    // destroy either object.
    struct Contact {
        engine::Ref<engine::GameObject> receiver;
        engine::Ref<engine::GameObject> other;
        engine::CollisionPhase phase;
    };
    std::vector<Contact> contacts;

    void Step(float dt) override {
        // A wrong step length becomes a journal entry of its own, so it fails the order comparison
        // in the tests.
        journal_.push_back(dt == engine::Time::fixedDeltaTime() ? "physics.Step" : "bad dt");
    }
    void DeliverContacts() override {
        journal_.push_back("physics.Deliver");
        for (const Contact& c : contacts) {
            // A receiver destroyed earlier in this delivery is skipped.
            if (engine::GameObject* receiver = c.receiver.Get(); receiver != nullptr) {
                engine::Collision collision;
                // May be null when the other object is already destroyed, so handlers have to
                // check it before use.
                collision.gameObject = c.other.Get();
                engine::Engine::Instance().SendCollision(*receiver, c.phase, collision);
            }
        }
        // Each contact is delivered once, even when a frame runs several fixed steps.
        contacts.clear();
    }

private:
    std::vector<std::string>& journal_;
};

/// Notes contacts and routine/tween steps; destroys the other object on contact when asked.
class Body : public Recorder {
public:
    Body(std::vector<std::string>& journal, std::string name, bool destroysOther = false)
        : Recorder(journal, std::move(name)), destroysOther_(destroysOther) {}

    engine::Coroutine Routine() {
        for (;;) {
            Note("Coroutine");
            co_await engine::NextFrame{};
        }
    }

protected:
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("Enter");
        if (destroysOther_ && c.gameObject != nullptr) {
            // Only requests the destruction: the other object's OnDisable and OnDestroy come later
            // in the frame, not within this callback.
            engine::Destroy(*c.gameObject);
        }
    }
    void OnCollisionStay(const engine::Collision&) override { Note("Stay"); }
    void OnCollisionExit(const engine::Collision&) override { Note("Exit"); }

private:
    bool destroysOther_;
};

class CountingRenderer : public engine::RenderSystem {
public:
    explicit CountingRenderer(std::vector<std::string>& journal) : journal_(journal) {}
    void Render() override { journal_.push_back("render"); }

private:
    std::vector<std::string>& journal_;
};

class FrameLoopTest : public EngineTest {
protected:
    FakePhysics& InstallPhysics() {
        auto physics = std::make_unique<FakePhysics>(journal);
        // The engine takes ownership below. Moving the unique_ptr does not move the object, so
        // this reference stays valid for as long as the engine keeps the system.
        FakePhysics& ref = *physics;
        engine::Engine::Instance().SetPhysics(std::move(physics));
        return ref;
    }
};

TEST_F(FrameLoopTest, OneFrameRunsEveryStageInOrder) {
    auto& e = engine::Engine::Instance();
    InstallPhysics();
    e.SetRenderer(std::make_unique<CountingRenderer>(journal));
    e.SetInputHook([&] { journal.push_back("input"); });
    e.SetUiHook([&] { journal.push_back("ui"); });
    auto& body = engine::GameObject::Create("A").AddComponent<Body>(journal, "a");
    // Runs longer than the two short frames of this test, so it is still advancing in the measured
    // one.
    engine::Tween::Float([] { return 0.0f; }, [&](float) { journal.push_back("tween"); }, 1.0f,
                         1.0f);
    // This first frame gets the one-time hooks of "a" out of the way and uses up exactly one fixed
    // step, leaving no remainder.
    Frames(1, 0.02f);
    // The first "a.Coroutine" is written right here and cleared below; the one expected later is
    // the routine's second step.
    body.StartCoroutine(body.Routine());
    auto& doomed = engine::GameObject::Create("B").AddComponent<Recorder>(journal, "b");
    // If this ran the teardown hooks at once, the clear below would remove them; they are expected
    // after LateUpdate instead.
    engine::Destroy(doomed);
    journal.clear();

    // 0.04 s holds two fixed steps of 0.02 s, so FixedUpdate, Step and Deliver repeat as a group
    // before the single Update.
    Frames(1, 0.04f);
    EXPECT_THAT(journal, ElementsAre("input", "a.FixedUpdate", "physics.Step", "physics.Deliver",
                                     "a.FixedUpdate", "physics.Step", "physics.Deliver", "a.Update",
                                     "a.Coroutine", "tween", "ui", "a.LateUpdate", "b.OnDisable",
                                     "b.OnDestroy", "render"));
}

TEST_F(FrameLoopTest, ContactsReachEveryComponentAndSkipObjectsDestroyedInTheDelivery) {
    FakePhysics& physics = InstallPhysics();
    auto& a = engine::GameObject::Create("A");
    a.AddComponent<Body>(journal, "a", true);
    a.AddComponent<Body>(journal, "a2");
    auto& b = engine::GameObject::Create("B");
    b.AddComponent<Body>(journal, "b");
    Frames(1, 0.02f);
    journal.clear();

    // The first contact reaches both components of A, and "a" destroys B. The second is then
    // skipped because its receiver is gone, while the third still reaches A. B also gets no Update
    // or LateUpdate in this frame, only its teardown hooks.
    physics.contacts = {{a, b, engine::CollisionPhase::Enter},
                        {b, a, engine::CollisionPhase::Enter},
                        {a, b, engine::CollisionPhase::Stay}};
    Frames(1, 0.02f);
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "a2.FixedUpdate", "b.FixedUpdate",
                                     "physics.Step", "physics.Deliver", "a.Enter", "a2.Enter",
                                     "a.Stay", "a2.Stay", "a.Update", "a2.Update", "a.LateUpdate",
                                     "a2.LateUpdate", "b.OnDisable", "b.OnDestroy"));
}

// A class that overrides nothing, and hooks overridden below it: the defaults that ran for the
// other hooks and components must never silence an override.
class PlainBase : public engine::Component {};
class DeepHooks : public PlainBase {
public:
    int updates = 0;
    int stays = 0;

protected:
    void Update() override { ++updates; }
    void OnCollisionStay(const engine::Collision& /*collision*/) override { ++stays; }
};
class OnlyLate : public engine::Component {
public:
    int lates = 0;

protected:
    void LateUpdate() override { ++lates; }
};

TEST_F(FrameLoopTest, HooksOverriddenBelowAPlainBaseRunEveryTime) {
    engine::GameObject& object = engine::GameObject::Create("object");
    object.AddComponent<PlainBase>();
    auto& deep = object.AddComponent<DeepHooks>();
    auto& late = object.AddComponent<OnlyLate>();
    engine::Collision collision;
    collision.gameObject = &object;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        engine::Engine::Instance().SendCollision(object, engine::CollisionPhase::Stay, collision);
        // No component here overrides Enter, so its default runs each time; that must not keep the
        // next round's Stay from reaching the override.
        engine::Engine::Instance().SendCollision(object, engine::CollisionPhase::Enter, collision);
    }
    EXPECT_EQ(deep.updates, 3);
    EXPECT_EQ(deep.stays, 3);
    EXPECT_EQ(late.lates, 3);
}

// A lane at rest destroys nothing for minutes: the empty hooks must leave the lists without a
// flush, and the components that remain must keep running in creation order.
TEST_F(FrameLoopTest, EmptyHooksLeaveWithoutAFlushAndTheRestKeepTheirOrder) {
    engine::GameObject& object = engine::GameObject::Create("object");
    object.AddComponent<Recorder>(journal, "a");
    object.AddComponent<PlainBase>();
    object.AddComponent<Recorder>(journal, "c");
    // Gives the empty hooks of the first PlainBase frames in which to drop out before more
    // components join behind them.
    Frames(2);
    object.AddComponent<PlainBase>();
    object.AddComponent<Recorder>(journal, "e");
    Frames(2);
    journal.clear();
    Frames(1);
    std::vector<std::string> updates;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(updates),
                 [](const std::string& entry) { return entry.ends_with(".Update"); });
    EXPECT_THAT(updates, ElementsAre("a.Update", "c.Update", "e.Update"));
}

TEST_F(FrameLoopTest, UnloadingASceneSparesPersistentObjects) {
    int built = 0;
    engine::SceneManager::RegisterScene("Game", [&](engine::Scene scene) {
        ++built;
        auto& field = engine::GameObject::Create("Field");
        // Objects made while a scene is being built belong to that scene, although the active
        // scene is still another one.
        EXPECT_EQ(field.scene(), scene);
        engine::GameObject::Create("Cube", field.transform());
        auto& framework = engine::GameObject::Create("XFramework");
        // Moves the object into the persistent scene, so unloading "Game" leaves it alone.
        engine::DontDestroyOnLoad(framework);
    });
    const engine::Scene main = engine::SceneManager::GetActiveScene();
    const engine::Scene game = engine::SceneManager::LoadSceneAdditive("Game");
    ASSERT_TRUE(game.IsValid());
    EXPECT_EQ(game.name(), "Game");
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), main) << "additive loads keep the active";

    EXPECT_TRUE(engine::SceneManager::UnloadScene(game));
    // The handle held here goes invalid with the unload, with no need to fetch it again.
    EXPECT_FALSE(game.IsValid());
    EXPECT_EQ(engine::GameObject::Find("Field"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Cube"), nullptr);
    ASSERT_NE(engine::GameObject::Find("XFramework"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("XFramework")->scene(),
              engine::SceneManager::PersistentScene());
    Frames(1);
    // Only XFramework is left; Field went with its scene, and Cube with it.
    EXPECT_EQ(engine::Engine::Instance().ObjectCount(), 1u);

    engine::LogCapture log;
    // A name that was never registered gives an invalid scene and a logged error, not an
    // exception.
    EXPECT_FALSE(engine::SceneManager::LoadSceneAdditive("Nowhere").IsValid());
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error, "LoadSceneAdditive"));
}

TEST_F(FrameLoopTest, ObjectsCreatedAndDestroyedInOnDestroyAreHandledInTheSameFlush) {
    struct Spawner : engine::Component {
        void OnDestroy() override {
            auto& heir = engine::GameObject::Create("Heir");
            // Created and destroyed while the flush is already working, so the flush has to pick
            // up requests added during its own run.
            engine::Destroy(engine::GameObject::Create("Short-lived"));
            heirRef = heir;
        }
        engine::Ref<engine::GameObject> heirRef;
    };
    auto& s = engine::GameObject::Create("S").AddComponent<Spawner>();
    engine::Destroy(s.gameObject());
    Frames(1);
    EXPECT_NE(engine::GameObject::Find("Heir"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Short-lived"), nullptr);
    // After one frame S and Short-lived are both gone and Heir alone remains.
    EXPECT_EQ(engine::Engine::Instance().ObjectCount(), 1u);
}

TEST_F(FrameLoopTest, ResetLeavesAFreshEngine) {
    auto& e = engine::Engine::Instance();
    auto& body = engine::GameObject::Create("A").AddComponent<Body>(journal, "a");
    body.StartCoroutine(body.Routine());
    // A five-second tween and an endless routine are both unfinished after three frames, so the
    // zero counts below can only come from Reset.
    engine::Tween::Move(body.transform(), {1, 1, 1}, 5.0f);
    engine::Time::SetTimeScale(0.5f);
    Frames(3);
    journal.clear();
    e.Reset();
    // Reset runs the teardown hooks itself, without waiting for a frame.
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(e.ObjectCount(), 0u);
    EXPECT_EQ(engine::Tween::ActiveCount(), 0);
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
}

}  // namespace
}  // namespace enginetest

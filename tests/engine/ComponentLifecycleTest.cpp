/*
 * Pins down when the engine calls a component's hooks and when objects really go away. Recorder
 * components write each hook they receive to a shared journal, Frames steps the engine, and the
 * tests compare the journal with the expected order. Awake and OnEnable run at once on an active
 * object, Start waits for the next frame, and destruction takes effect for lookups and Refs at
 * once but frees memory at the end of the frame. Small helper components act from inside hooks to
 * reach the cases where objects change while a pass is running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "tests/engine/LocalMarker.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ComponentLifecycleTest : public EngineTest {};

/// Runs a callback from Update once, on the frame given.
class Trigger : public engine::Component {
public:
    Trigger(int frame, std::function<void()> action) : frame_(frame), action_(std::move(action)) {}

protected:
    void Update() override {
        // seen_ counts this component's own Updates from 1 and keeps rising, so the comparison
        // holds for one frame only. An empty action is skipped.
        if (++seen_ == frame_ && action_) {
            action_();
        }
    }

private:
    int frame_;
    int seen_ = 0;
    std::function<void()> action_;
};

TEST_F(ComponentLifecycleTest, HooksRunInEngineOrderAndStartPrecedesFirstUpdate) {
    auto& object = engine::GameObject::Create("A");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

    journal.clear();
    // Start comes once, ahead of even the first FixedUpdate. A frame of 0.02 brings one
    // FixedUpdate here, so the second frame repeats just the three update hooks.
    Frames(2, 0.02f);
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                     "a.FixedUpdate", "a.Update", "a.LateUpdate"));

    journal.clear();
    engine::Destroy(object);
    EXPECT_THAT(journal, IsEmpty()) << "destroy is deferred to the end of the frame";
    Frames(1, 0.02f);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(ComponentLifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    auto& host = engine::GameObject::Create("Host");
    // The new Recorder appears in the middle of frame 1's update pass: it wakes inside
    // AddComponent but must get neither Update nor LateUpdate until it has started in frame 2.
    host.AddComponent<Trigger>(1, [&] { host.AddComponent<Recorder>(journal, "late"); });

    Frames(1);
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"))
        << "no LateUpdate before Start";
    journal.clear();
    Frames(1);
    EXPECT_THAT(journal,
                ElementsAre("late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto& object = engine::GameObject::Create("Parked");
    object.SetActive(false);
    // Adding to an inactive object runs no hook at all, not even Awake; activation delivers what
    // was held back.
    auto& rec = object.AddComponent<Recorder>(journal, "p");
    Frames(3);
    EXPECT_THAT(journal, IsEmpty());

    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable"));
    // Switching off and on between frames gives an OnDisable and OnEnable pair but no second
    // Awake, and Start is still owed once.
    object.SetActive(false);
    object.SetActive(true);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable",
                                     "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"));
    EXPECT_EQ(rec.updates, 1);
}

// The start pass only looks again after something could have made a component startable:
// enabling one that waited for frames must still start it before its first update.
TEST_F(ComponentLifecycleTest, ComponentEnabledFramesLaterStartsBeforeItsFirstUpdate) {
    auto& object = engine::GameObject::Create("Held");
    auto& rec = object.AddComponent<Recorder>(journal, "h");
    // Disabled before its first frame, the component has woken but not started, so its Start is
    // still due when it is enabled three frames later.
    rec.SetEnabled(false);
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("h.Awake", "h.OnEnable", "h.OnDisable"));

    journal.clear();
    rec.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(journal,
                ElementsAre("h.OnEnable", "h.Start", "h.FixedUpdate", "h.Update", "h.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Child", parent.transform());
    auto& rec = child.AddComponent<Recorder>(journal, "c");
    Frames(1);
    parent.SetActive(false);
    // The child's own flag stays true; it is inactive only through its parent. Its single update
    // dates from the frame before the parent was switched off.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    Frames(2);
    EXPECT_EQ(rec.updates, 1);
    EXPECT_EQ(journal.back(), "c.OnDisable");
}

/// Turns its own object off from OnEnable the first time it is enabled.
class SwitchesOffOnce : public engine::Component {
protected:
    void OnEnable() override {
        // The flag lets the second activation go through; without it the object would switch
        // itself off each time it was turned on.
        if (!done_) {
            done_ = true;
            gameObject().SetActive(false);
        }
    }

private:
    bool done_ = false;
};

// A hook that turns its object off while the object is being turned on leaves the components
// behind it, and one added while it is off, idle; turned on again, all of them run.
TEST_F(ComponentLifecycleTest, AnObjectTurnedOffByItsOwnHookLeavesEveryComponentIdle) {
    auto& object = engine::GameObject::Create("Object");
    // The object is off while components are added, so SwitchesOffOnce gets its OnEnable only when
    // the Recorder behind it is already in place.
    object.SetActive(false);
    object.AddComponent<SwitchesOffOnce>();
    auto& behind = object.AddComponent<Recorder>(journal, "behind");
    object.SetActive(true);
    EXPECT_FALSE(object.activeInHierarchy());
    auto& added = object.AddComponent<Recorder>(journal, "added");
    Frames(1);
    EXPECT_FALSE(behind.isActiveAndEnabled());
    EXPECT_EQ(behind.updates + added.updates, 0);

    object.SetActive(true);
    Frames(1);
    EXPECT_TRUE(behind.isActiveAndEnabled());
    EXPECT_EQ(behind.updates, 1);
    EXPECT_EQ(added.updates, 1);
}

TEST_F(ComponentLifecycleTest, DestroyedObjectAnswersDestroyedAtOnceAndIsFreedAtFrameEnd) {
    auto& object = engine::GameObject::Create("Cube");
    auto& child = engine::GameObject::Create("Label", object.transform());
    auto& rec = child.AddComponent<Recorder>(journal, "label");
    // Three kinds of Ref watch the same destruction: one to the object, one to a child's
    // component, and one converted to the base class. All must turn empty with Destroy, not with
    // the later release.
    engine::Ref<engine::GameObject> ref(object);
    engine::Ref<Recorder> recRef(rec);
    engine::Ref<engine::Component> baseRef = recRef;

    engine::Destroy(object);
    // Reading through the plain references is still valid here, because the memory is released
    // only at the end of the frame.
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(engine::GameObject::Find("Cube"), nullptr);
    EXPECT_EQ(engine::Engine::Instance().ObjectCount(), 0u);

    Frames(1);
    EXPECT_EQ(ref.Get(), nullptr);
    // A new object may reuse the slot; the old Ref must stay empty.
    auto& next = engine::GameObject::Create("Next");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(next));
}

// Destroy takes the children an object has; one attached after the call goes with it all the
// same at the end of the frame.
TEST_F(ComponentLifecycleTest, AChildAttachedToADestroyedObjectGoesWithIt) {
    auto& doomed = engine::GameObject::Create("Doomed");
    auto& late = engine::GameObject::Create("Late");
    late.AddComponent<Recorder>(journal, "late");
    Frames(1);
    engine::Destroy(doomed);
    // The child arrives after Destroy has marked the children, so it is still alive and its Ref
    // still holds until the frame ends.
    late.transform().SetParent(&doomed.transform());
    const engine::Ref<engine::GameObject> lateRef(late);
    EXPECT_TRUE(lateRef);
    journal.clear();
    Frames(1);
    EXPECT_FALSE(lateRef);
    // Late may have received updates earlier in that frame, so only the last two entries are
    // checked. The size check keeps the index below from wrapping around on a short journal.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "late.OnDisable");
    EXPECT_EQ(journal.back(), "late.OnDestroy");
    EXPECT_EQ(engine::Engine::Instance().ObjectCount(), 0u);
}

/// Attaches another object to its own from OnDestroy, in the end-of-frame pass.
class AdoptsWhileDying final : public engine::Component {
public:
    engine::GameObject* orphan = nullptr;

protected:
    // orphan has to be set before the owner is destroyed, as it is used without a null check.
    void OnDestroy() override { orphan->transform().SetParent(&transform()); }
};

// The child goes in the same flush: it must not outlive the parent it points at.
TEST_F(ComponentLifecycleTest, AChildAttachedFromOnDestroyGoesWithItsParent) {
    auto& doomed = engine::GameObject::Create("Doomed");
    auto& orphan = engine::GameObject::Create("Orphan");
    orphan.AddComponent<Recorder>(journal, "orphan");
    doomed.AddComponent<AdoptsWhileDying>().orphan = &orphan;
    const engine::Ref<engine::GameObject> orphanRef(orphan);
    Frames(1);
    engine::Destroy(doomed);
    journal.clear();
    Frames(1);
    EXPECT_FALSE(orphanRef);
    // The adoption happens only in the end-of-frame pass, so the orphan first gets a full frame of
    // updates and is then destroyed in that same pass.
    EXPECT_THAT(journal, ElementsAre("orphan.FixedUpdate", "orphan.Update", "orphan.LateUpdate",
                                     "orphan.OnDisable", "orphan.OnDestroy"));
    EXPECT_EQ(engine::Engine::Instance().ObjectCount(), 0u);
}

// Objects' memory is pooled: the next object of the same size takes the freed block, and it
// must be a new object there, out of reach of Refs to the old one.
TEST_F(ComponentLifecycleTest, AnObjectInTheMemoryOfADestroyedOneIsANewObject) {
    auto& old = engine::GameObject::Create("Old");
    auto& oldRec = old.AddComponent<Recorder>(journal, "old");
    const engine::Ref<engine::GameObject> oldRef(old);
    const engine::Ref<Recorder> oldRecRef(oldRec);
    const auto oldId = old.GetInstanceID();
    // The addresses are taken while the objects live and kept as plain pointers, since they are
    // compared only after both have been freed.
    const void* oldAddress = &old;
    const void* oldRecAddress = &oldRec;
    Frames(1);
    engine::Destroy(old);
    Frames(1);

    auto& next = engine::GameObject::Create("Next");
    auto& nextRec = next.AddComponent<Recorder>(journal, "next");
    EXPECT_EQ(static_cast<const void*>(&next), oldAddress);
    EXPECT_EQ(static_cast<const void*>(&nextRec), oldRecAddress);
    // The address repeats but the id does not, so an address alone can't tell two objects apart
    // over time.
    EXPECT_NE(next.GetInstanceID(), oldId);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(oldRecRef);
    EXPECT_EQ(engine::GameObject::Find("Old"), nullptr);
    journal.clear();
    Frames(1);
    EXPECT_THAT(journal,
                ElementsAre("next.Start", "next.FixedUpdate", "next.Update", "next.LateUpdate"));
}

/// Destroys another object's component from its own OnDestroy, in the end-of-frame pass.
class TakesAnotherAlong final : public engine::Component {
public:
    engine::Component* other = nullptr;

protected:
    // other has to be set beforehand and still be alive when this runs, as it is dereferenced
    // unchecked.
    void OnDestroy() override { engine::Destroy(*other); }
};

TEST_F(ComponentLifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto& object = engine::GameObject::Create("A");
    auto& first = object.AddComponent<Recorder>(journal, "first");
    object.AddComponent<Recorder>(journal, "second");
    Frames(1);
    engine::Destroy(first);
    // Destroy hides the first Recorder from GetComponent at once, yet it keeps index 0 until the
    // end of the frame, so the survivor is still found at index 1.
    EXPECT_EQ(object.GetComponent<Recorder>(), &object.GetComponentAt(1));
    journal.clear();
    Frames(1);
    // The destroyed component gets no more updates, only its two closing hooks after the other
    // one's frame is done.
    EXPECT_THAT(journal, ElementsAre("second.FixedUpdate", "second.Update", "second.LateUpdate",
                                     "first.OnDisable", "first.OnDestroy"));
    EXPECT_EQ(object.componentCount(), 1u);

    auto& other = engine::GameObject::Create("B");
    // With the first Recorder taken off, the second has moved down to index 0.
    other.AddComponent<TakesAnotherAlong>().other = &object.GetComponentAt(0);
    Frames(1);
    // Destroying this component makes its OnDestroy destroy the Recorder on A while the pass is
    // already running. One frame must clear both.
    engine::Destroy(other.GetComponentAt(0));
    Frames(1);
    EXPECT_EQ(other.componentCount(), 0u);
    EXPECT_EQ(object.componentCount(), 0u) << "destroyed within the pass, taken off in it";
}

TEST_F(ComponentLifecycleTest, GetComponentFindsDerivedTypesAndSearchesChildren) {
    auto& root = engine::GameObject::Create("Root");
    auto& a = engine::GameObject::Create("A", root.transform());
    auto& b = engine::GameObject::Create("B", a.transform());
    auto& rec = b.AddComponent<Recorder>(journal, "b");
    // GetComponent looks at the object itself only, while the InChildren search goes down two
    // levels to B.
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rec);
    EXPECT_EQ(root.GetComponentInChildren<engine::Component>(), &rec);
    // B's own flag is still on, but its parent A is off, so the plain search skips it and only the
    // one passing true includes inactive objects.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &rec);
    EXPECT_EQ(root.transform().Find("A/B"), &b.transform());
    EXPECT_EQ(root.transform().Find("A/C"), nullptr);
}

// The unnamed namespace makes this Marker a type of this unit alone. As both classes are final, no
// derived class could match a search for them.
class Marker final : public engine::Component {};
class OtherFinal final : public engine::Component {};

TEST_F(ComponentLifecycleTest, FinalClassesAreFoundByTheirOwnClassOnly) {
    auto& object = engine::GameObject::Create("A");
    // This marker takes index 0 and OtherFinal index 1. The search for Marker must not mistake the
    // first for this unit's class, though both answer to Component.
    const engine::Component& foreign = AddOtherUnitsMarker(object);
    object.AddComponent<OtherFinal>();
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object.GetComponent<engine::Component>(), &foreign);
    auto& own = object.AddComponent<Marker>();
    EXPECT_EQ(object.GetComponent<Marker>(), &own);
    EXPECT_EQ(object.GetComponent<OtherFinal>(), &object.GetComponentAt(1));
}

TEST_F(ComponentLifecycleTest, AppPauseQuitAndLowMemoryReachEveryone) {
    engine::GameObject::Create("A").AddComponent<Recorder>(journal, "a");
    journal.clear();
    auto& e = engine::Engine::Instance();
    e.NotifyPause(true);
    e.NotifyPause(false);
    e.NotifyQuit();
    // A second quit notice adds no entry: the journal ends with one a.Quit.
    e.NotifyQuit();
    EXPECT_THAT(journal, ElementsAre("a.Pause", "a.Resume", "a.Quit"));

    int calls = 0;
    // The handler refers to a local counter, so it must be removed by its id before the test ends.
    // The second notice then leaves the count at 1.
    const int id = e.AddLowMemoryHandler([&] { ++calls; });
    e.NotifyLowMemory();
    e.RemoveLowMemoryHandler(id);
    e.NotifyLowMemory();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace enginetest

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/Collider.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Vector3;

class ContactTest : public PhysicsTest {
protected:
    int CountOf(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    std::ptrdiff_t IndexOf(const std::string& entry) const {
        const auto it = std::find(journal.begin(), journal.end(), entry);
        return it == journal.end() ? -1 : it - journal.begin();
    }
    /// Floor, a box resting on it and a second box resting on that one, both asleep.
    void RestingStack() {
        Floor();
        bottom = &Box("Bottom", {0.0f, 0.5f, 0.0f});
        top = &Box("Top", {0.0f, 1.5f, 0.0f});
        bottom->AddComponent<ContactLog>(journal);
        top->AddComponent<ContactLog>(journal);
        Simulate(4.0f);
        ASSERT_TRUE(engine::Physics::IsInstalled());
        ASSERT_TRUE(Body(*bottom).IsSleeping());
        ASSERT_TRUE(Body(*top).IsSleeping());
    }

    std::vector<std::string> journal;
    GameObject* bottom = nullptr;
    GameObject* top = nullptr;
};

/// Keeps the normal of the first contact it hears about (with `from`, when named).
class NormalProbe : public engine::Component {
public:
    std::string from;
    Vector3 normal;
    Vector3 relativeVelocity;
    std::size_t points = 0;

protected:
    void OnCollisionEnter(const engine::Collision& c) override {
        if (points == 0 && c.contactCount > 0 && (from.empty() || c.gameObject->name() == from)) {
            normal = c.GetContact(0).normal;
            relativeVelocity = c.relativeVelocity;
            points = c.contactCount;
        }
    }
};

/// Destroys whatever it touches first, as a merge removes the losing cube.
class Destroyer : public engine::Component {
protected:
    void OnCollisionEnter(const engine::Collision& c) override {
        if (c.gameObject->name() == "Top") {
            engine::Destroy(*c.gameObject);
        }
    }
};

/// Hears "persist" contacts only while it asks for them, as a cube does once woken.
class StayOnDemand : public engine::Component {
public:
    bool wanted = false;
    int stays = 0;

protected:
    bool WantsCollisionStay() const override { return wanted; }
    void OnCollisionStay(const engine::Collision& /*collision*/) override { ++stays; }
};

/// Makes another object's StayOnDemand ask, from inside its own stay handler.
class StayWaker : public engine::Component {
public:
    StayOnDemand* target = nullptr;

protected:
    void OnCollisionStay(const engine::Collision& /*collision*/) override { target->wanted = true; }
};

TEST_F(ContactTest, BoxLandingOnABoxThenLiftedAwayGivesEnterStaysExit) {
    Floor();
    GameObject& lower = Box("Bottom", {0.0f, 0.5f, 0.0f});
    GameObject& upper = Box("Top", {0.0f, 2.0f, 0.0f});
    lower.AddComponent<ContactLog>(journal);
    upper.AddComponent<ContactLog>(journal);
    NormalProbe& probe = upper.AddComponent<NormalProbe>();
    NormalProbe& lowerProbe = lower.AddComponent<NormalProbe>();
    lowerProbe.from = "Top";

    Simulate(1.0f);
    upper.transform().SetPosition({0.0f, 6.0f, 0.0f});
    Body(upper).SetVelocity(Vector3::zero());
    Step();

    EXPECT_EQ(CountOf("Top.Enter:Bottom"), 1);
    EXPECT_EQ(CountOf("Bottom.Enter:Top"), 1);
    EXPECT_GT(CountOf("Top.Stay:Bottom"), 5);
    EXPECT_EQ(CountOf("Top.Exit:Bottom"), 1);
    EXPECT_EQ(CountOf("Bottom.Exit:Top"), 1);
    EXPECT_LT(IndexOf("Top.Enter:Bottom"), IndexOf("Top.Stay:Bottom"));
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "Bottom.Exit:Top") << "the lower id hears first";
    EXPECT_EQ(journal.back(), "Top.Exit:Bottom");
    // Seen from the falling box the other pushes up, and it came from above.
    EXPECT_GT(probe.points, 0u);
    EXPECT_GT(probe.normal.y, 0.9f);
    EXPECT_GT(probe.relativeVelocity.y, 0.5f);
    // The other side reads the same contact the other way round.
    EXPECT_EQ(lowerProbe.points, probe.points);
    EXPECT_LT(lowerProbe.normal.y, -0.9f);
    EXPECT_LT(lowerProbe.relativeVelocity.y, -0.5f);
}

// A handler that does not ask is skipped while the pair persists for the other side; one that
// starts asking during a delivery hears the rest of that delivery (the lower id hears first).
TEST_F(ContactTest, PersistingContactsReachOnlyTheHandlersThatAskForThem) {
    Floor();
    GameObject& lower = Box("Bottom", {0.0f, 0.5f, 0.0f});
    GameObject& upper = Box("Top", {0.0f, 1.5f, 0.0f});
    lower.AddComponent<ContactLog>(journal);
    StayOnDemand& listener = upper.AddComponent<StayOnDemand>();
    Simulate(0.3f);
    EXPECT_GT(CountOf("Bottom.Stay:Top"), 3);
    EXPECT_EQ(listener.stays, 0);

    lower.AddComponent<StayWaker>().target = &listener;
    Body(upper).WakeUp();
    Step();
    EXPECT_TRUE(listener.wanted);
    EXPECT_EQ(listener.stays, 1) << "asked for by the lower body's handler in the same step";
}

// The floor has nothing that hears a persisting contact, and is passed over while the box rests
// on it; a handler added to it later hears the very next step.
TEST_F(ContactTest, AHandlerAddedToAnObjectThatHadNoneHearsPersistingContacts) {
    GameObject& floor = Floor();
    GameObject& box = Box("Box", {0.0f, 0.5f, 0.0f});
    box.AddComponent<ContactLog>(journal);
    Simulate(0.3f);
    ASSERT_GT(CountOf("Box.Stay:Floor"), 3);

    floor.AddComponent<ContactLog>(journal);
    Step();
    EXPECT_EQ(CountOf("Floor.Stay:Box"), 1);
}

/// Takes another object's collider out of the world from its stay with the floor.
class ColliderSwitch : public engine::Component {
public:
    engine::Collider* target = nullptr;

protected:
    bool WantsCollisionStay() const override { return target != nullptr; }
    void OnCollisionStay(const engine::Collision& c) override {
        if (c.gameObject->name() == "Floor") {
            std::exchange(target, nullptr)->SetEnabled(false);
        }
    }
};

/// Keeps the points of the last persisting contact it hears.
class StayProbe : public engine::Component {
public:
    std::size_t points = 0;
    Vector3 normal;
    int heard = 0;

protected:
    void OnCollisionStay(const engine::Collision& c) override {
        ++heard;
        points = c.contactCount;
        normal = points > 0 ? c.GetContact(0).normal : Vector3::zero();
    }
};

// An object's one persist handler is asked alone: a handler added beside it is heard at once,
// and one destroyed is never asked again once freed (the sanitizer build sees a stale one).
TEST_F(ContactTest, PersistHandlersAddedOrDestroyedBesideTheOnlyOneAreHeardOrForgotten) {
    Floor();
    GameObject& box = Box("Box", {0.0f, 0.5f, 0.0f});
    StayOnDemand& quiet = box.AddComponent<StayOnDemand>();
    Simulate(0.3f);
    StayProbe& probe = box.AddComponent<StayProbe>();
    Step();
    EXPECT_EQ(probe.heard, 1) << "the added handler asks though the first one does not";

    engine::Destroy(probe);
    Simulate(0.1f);
    EXPECT_EQ(quiet.stays, 0);
    engine::Destroy(quiet);
    Simulate(0.1f);
    StayProbe& late = box.AddComponent<StayProbe>();
    Body(box).WakeUp();
    Step();
    EXPECT_EQ(late.heard, 1);
}

// Bullet clears a pair's manifold when one of its bodies leaves the world: a persisting contact
// still to be delivered keeps the points it had when the step ended.
TEST_F(ContactTest, PersistingContactKeepsItsPointsWhenABodyLeavesDuringTheDelivery) {
    Floor();
    GameObject& lower = Box("Bottom", {0.0f, 0.5f, 0.0f});
    GameObject& upper = Box("Top", {0.0f, 1.5f, 0.0f});
    Simulate(0.3f);
    ColliderSwitch& remover = lower.AddComponent<ColliderSwitch>();
    StayProbe& probe = upper.AddComponent<StayProbe>();
    remover.target = upper.GetComponent<engine::Collider>();

    Step();

    ASSERT_EQ(remover.target, nullptr) << "the floor pair is delivered first";
    EXPECT_EQ(probe.heard, 1);
    EXPECT_EQ(probe.points, 4u);
    EXPECT_NEAR(std::abs(probe.normal.y), 1.0f, 1e-3f);
}

TEST_F(ContactTest, StayStopsWhileBothSleepAndComesBackAfterWakeUp) {
    RestingStack();
    journal.clear();
    Simulate(0.5f);
    EXPECT_TRUE(journal.empty());

    Body(*top).WakeUp();
    Step();

    EXPECT_EQ(CountOf("Top.Stay:Bottom"), 1);
    EXPECT_EQ(CountOf("Bottom.Stay:Top"), 1);
    EXPECT_EQ(CountOf("Top.Enter:Bottom"), 0);
}

TEST_F(ContactTest, DisabledColliderEndsItsContactsAndLeavesQueriesAtOnce) {
    RestingStack();
    journal.clear();
    bottom->GetComponent<engine::Collider>()->SetEnabled(false);

    EXPECT_TRUE(engine::Physics::OverlapSphere({0.0f, 0.5f, 0.0f}, 0.1f).empty());
    Step();
    EXPECT_EQ(CountOf("Top.Exit:Bottom"), 1);
    EXPECT_EQ(CountOf("Bottom.Exit:Top"), 1);
    EXPECT_EQ(CountOf("Bottom.Exit:Floor"), 1);
    Simulate(1.0f);
    EXPECT_EQ(CountOf("Top.Enter:Floor"), 1) << "the top box falls through where it lay";
    EXPECT_EQ(CountOf("Top.Enter:Bottom"), 0);
}

TEST_F(ContactTest, EventsOfAnObjectDestroyedEarlierInTheDeliveryAreSkipped) {
    Floor();
    GameObject& lower = Box("Bottom", {0.0f, 0.5f, 0.0f});
    lower.AddComponent<Destroyer>();
    lower.AddComponent<ContactLog>(journal);
    GameObject& upper = Box("Top", {0.0f, 2.0f, 0.0f});
    upper.AddComponent<ContactLog>(journal);
    GameObject& side = Box("Side", {3.0f, 2.0f, 0.0f});
    side.AddComponent<ContactLog>(journal);

    Simulate(1.0f);

    EXPECT_EQ(CountOf("Bottom.Enter:Top"), 1);
    EXPECT_EQ(CountOf("Top.Enter:Bottom"), 0);
    EXPECT_EQ(CountOf("Bottom.Exit:Top"), 0);
    EXPECT_EQ(CountOf("Top.Enter:Floor"), 0);
    EXPECT_EQ(CountOf("Side.Enter:Floor"), 1) << "other pairs go on";
    EXPECT_EQ(GameObject::Find("Top"), nullptr);
}

TEST_F(ContactTest, DestroyedObjectStopsCollidingBeforeTheFrameEnds) {
    RestingStack();
    journal.clear();
    engine::Destroy(*bottom);

    EXPECT_TRUE(engine::Physics::OverlapSphere({0.0f, 0.5f, 0.0f}, 0.1f).empty());
    Simulate(1.0f);
    EXPECT_EQ(CountOf("Top.Enter:Floor"), 1);
    EXPECT_EQ(CountOf("Top.Exit:Bottom"), 0) << "no event names a destroyed object";
}

}  // namespace
}  // namespace physicstest

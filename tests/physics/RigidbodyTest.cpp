/*
 * Drives Rigidbody through whole engine frames and checks the transform, velocity, sleep state and
 * contact notifications that come out. Most tests set up a box or two, change a setting, simulate
 * and compare with a value worked out by hand. Several switch a body between states, such as
 * kinematic, without a collider or asleep, and require that its velocity, contacts or place carry
 * over. The fixture installs a physics world before each test; the last test removes it again on
 * purpose.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;

using RigidbodyTest = PhysicsTest;

// The field is shifted by 5 in x while the box keeps a local x of 0, so a body built from the
// local pose would come to rest at x = 0. A unit box at rest on a floor at y = 0 has its centre at
// 0.5.
TEST_F(RigidbodyTest, DroppedBoxComesToRestOnTheFloorAndSleeps) {
    Floor();
    // Under a moved parent: the body must follow world poses, not local ones.
    GameObject& field = GameObject::Create("Field");
    field.transform().SetPosition({5.0f, 0.0f, 0.0f});
    GameObject& box = GameObject::Create("Box", field.transform());
    box.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    box.AddComponent<engine::BoxCollider>();
    Rigidbody& body = box.AddComponent<Rigidbody>();

    Simulate(4.0f);

    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.transform().position().x, 5.0f, 0.01f);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_LT(body.velocity().magnitude(), 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyHoldsStillAndKeepsTheVelocityAsSet) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    // Tag and layer are set before the switch to kinematic, to show that switching loses neither.
    box.SetTag("Cube");
    box.SetLayer(8);
    Rigidbody& body = Body(box);
    body.SetVelocity({1.0f, 0.0f, 2.0f});
    body.SetIsKinematic(true);

    Simulate(1.0f);

    EXPECT_EQ(box.transform().position(), (Vector3{0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(body.velocity(), (Vector3{1.0f, 0.0f, 2.0f}));
    // A kinematic body must stay visible to queries.
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 5.0f, 0.0f}, 0.1f).size(), 1u);
    EXPECT_EQ(box.tag(), "Cube");
    EXPECT_EQ(box.layer(), 8);

    body.SetIsKinematic(false);
    // Read before a step, so this is the stored velocity handed back and not a result of the
    // simulation.
    EXPECT_EQ(body.velocity(), (Vector3{1.0f, 0.0f, 2.0f}));
    Step();
    // One step of 0.02 s at speed 2 moves it 0.04, just over the bound; the fall in y shows that
    // gravity acts again.
    EXPECT_GT(box.transform().position().z, 0.03f);
    EXPECT_LT(box.transform().position().y, 5.0f);
}

// Velocity must read back the same whether or not the body currently has an enabled collider. Two
// bodies with different velocities show a mix-up when one of them goes.
TEST_F(RigidbodyTest, VelocityFollowsTheBodyThroughItsRemovalAndANewOne) {
    GameObject& other = Box("Other", {3.0f, 5.0f, 0.0f});
    Rigidbody& otherBody = Body(other);
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    Rigidbody& body = Body(box);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    otherBody.SetVelocity({0.0f, 0.0f, 2.0f});
    EXPECT_EQ(body.velocity(), (Vector3{1.0f, 0.0f, 0.0f}));

    // Another body goes first: the remaining one must still be found.
    other.GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_EQ(body.velocity(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(otherBody.velocity(), (Vector3{0.0f, 0.0f, 2.0f}));

    engine::Collider& collider = *box.GetComponent<engine::Collider>();
    collider.SetEnabled(false);
    // Set while the collider is off, so the value has to be kept and handed on when the collider
    // returns.
    body.SetVelocity({0.0f, 0.0f, 3.0f});
    EXPECT_EQ(body.velocity(), (Vector3{0.0f, 0.0f, 3.0f}));
    collider.SetEnabled(true);
    Step();
    // One step at speed 3 covers 0.06.
    EXPECT_GT(box.transform().position().z, 0.05f);
    EXPECT_NEAR(body.velocity().z, 3.0f, 0.01f);
}

// If the switch broke the contact, Top would get an Exit and a new Enter though nothing moved
// apart. The journal therefore may hold Stay entries for Bottom but neither of the others.
TEST_F(RigidbodyTest, KinematicSwitchKeepsTheContactOfABoxRestingOnIt) {
    Floor();
    GameObject& bottom = Box("Bottom", {0.0f, 0.5f, 0.0f});
    GameObject& top = Box("Top", {0.0f, 1.5f, 0.0f});
    std::vector<std::string> journal;
    top.AddComponent<ContactLog>(journal);
    Simulate(0.5f);
    ASSERT_EQ(journal.front(), "Top.Enter:Bottom");
    // Drops the first, legitimate Enter so that the counts below cover just the two switches.
    journal.clear();

    Body(bottom).SetIsKinematic(true);
    Simulate(0.5f);
    Body(bottom).SetIsKinematic(false);
    Simulate(0.5f);

    EXPECT_GT(std::count(journal.begin(), journal.end(), "Top.Stay:Bottom"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Top.Exit:Bottom"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Top.Enter:Bottom"), 0);
}

// A sleeping body is not being moved by the simulation, so writing its transform must both carry
// it over and wake it. The y bounds allow for the short fall of one step: below 2.0 shows it is
// awake, above 1.9 that it started from the new place.
TEST_F(RigidbodyTest, SettingTheTransformTeleportsASleepingBody) {
    Floor();
    GameObject& box = Box("Box", {0.0f, 0.5f, 0.0f});
    Simulate(3.0f);
    ASSERT_TRUE(Body(box).IsSleeping());

    box.transform().SetPosition({3.0f, 2.0f, -1.0f});
    Step();

    const Vector3 position = box.transform().position();
    EXPECT_FLOAT_EQ(position.x, 3.0f);
    EXPECT_FLOAT_EQ(position.z, -1.0f);
    EXPECT_LT(position.y, 2.0f);
    EXPECT_GT(position.y, 1.9f);
    EXPECT_FALSE(Body(box).IsSleeping());
    // The query sees the new place before any step.
    box.transform().SetPosition({-4.0f, 0.5f, 0.0f});
    EXPECT_EQ(Physics::OverlapSphere({-4.0f, 0.5f, 0.0f}, 0.1f).size(), 1u);
}

// The tween takes the pusher to z = 6 in one second. Both boxes are one unit deep, so their
// centres stay at least 1 apart and the box must end near 7 or beyond; 6.9 leaves room for slight
// overlap.
TEST_F(RigidbodyTest, KinematicBodyMovedByATweenPushesADynamicBox) {
    Floor();
    GameObject& pusher = Box("Pusher", {0.0f, 0.5f, 0.0f});
    Body(pusher).SetIsKinematic(true);
    GameObject& box = Box("Box", {0.0f, 0.5f, 2.0f});
    engine::Tween::Move(pusher.transform(), {0.0f, 0.5f, 6.0f}, 1.0f).SetEase(engine::Ease::Linear);

    Simulate(1.5f);

    EXPECT_FLOAT_EQ(pusher.transform().position().z, 6.0f);
    EXPECT_GT(box.transform().position().z, 6.9f);
}

TEST_F(RigidbodyTest, AngularVelocityIsCappedAtSevenUnlessRaised) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    Rigidbody& body = Body(box);
    body.SetUseGravity(false);
    const Vector3 axis = Vector3{1.0f, 1.0f, 1.0f}.normalized();

    body.SetAngularVelocity(axis * 500.0f);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 7.0f, 1e-4f);
    Simulate(0.2f);
    EXPECT_LE(body.angularVelocity().magnitude(), 7.0f + 1e-4f);

    body.SetMaxAngularVelocity(50.0f);
    // Set again after raising the cap, because the first call had already been cut to 7.
    body.SetAngularVelocity(axis * 500.0f);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 50.0f, 1e-3f);
    // Lowering the cap must cut the current velocity at once, without a step.
    body.SetMaxAngularVelocity(7.0f);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 7.0f, 1e-4f);
}

TEST_F(RigidbodyTest, EachBodyIsDampedByItsOwnDrag) {
    // Neighbours in the step's body order alternate and repeat their drags: a damping factor
    // kept from another body shows.
    struct Case {
        float drag;
        float angularDrag;
    };
    const std::vector<Case> cases = {{0.0f, 0.05f}, {2.0f, 0.0f}, {0.0f, 3.0f}, {5.0f, 0.05f},
                                     {2.0f, 3.0f}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Boxes one unit wide stand 4 apart, so no contact disturbs the speeds.
        GameObject& box = Box("Box" + std::to_string(i), {4.0f * static_cast<float>(i), 5.0f, 0.0f});
        Rigidbody& body = Body(box);
        body.SetUseGravity(false);
        body.SetDrag(cases[i].drag);
        body.SetAngularDrag(cases[i].angularDrag);
        body.SetVelocity({2.0f, 0.0f, 0.0f});
        body.SetAngularVelocity({0.0f, 3.0f, 0.0f});
        bodies.push_back(&body);
    }

    for (int step = 0; step < 2; ++step) {
        std::vector<Vector3> before;
        for (const Rigidbody* body : bodies) {
            // Packs the linear x and angular y speeds into one vector; the third component is
            // unused.
            before.push_back({body->velocity().x, body->angularVelocity().y, 0.0f});
        }
        Step();
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "body " << i << ", step " << step);
            // The expected factor for one 0.02 s step: a drag of 2 gives 1 / 1.04, taking speed 2
            // to about 1.923, and a drag of 5 gives 1 / 1.1, taking it to about 1.818.
            const auto perStep = [](float drag) { return 1.0f / (1.0f + 0.02f * drag); };
            EXPECT_NEAR(bodies[i]->velocity().x, before[i].x * perStep(cases[i].drag), 2e-4f);
            EXPECT_NEAR(bodies[i]->angularVelocity().y,
                        before[i].y * perStep(cases[i].angularDrag), 3e-4f);
        }
    }
}

// The frames go on while physics is off, so the half-second tween finishes and the box stays
// exactly where it was, velocity included.
TEST_F(RigidbodyTest, AutoSimulationOffFreezesBodiesAndContactsWhileTweensGoOn) {
    Floor();
    GameObject& box = Box("Box", {0.0f, 3.0f, 0.0f});
    Body(box).SetVelocity({1.0f, 0.0f, 0.0f});
    std::vector<std::string> journal;
    box.AddComponent<ContactLog>(journal);
    GameObject& marker = GameObject::Create("Marker");
    engine::Tween::Move(marker.transform(), {0.0f, 0.0f, 1.0f}, 0.5f);

    Physics::SetAutoSimulation(false);
    Simulate(1.0f);

    EXPECT_EQ(box.transform().position(), (Vector3{0.0f, 3.0f, 0.0f}));
    EXPECT_EQ(Body(box).velocity(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(marker.transform().position(), (Vector3{0.0f, 0.0f, 1.0f}));

    Physics::SetAutoSimulation(true);
    Simulate(1.0f);
    EXPECT_LT(box.transform().position().y, 3.0f);
    // The journal was empty until now, so its first entry comes from the resumed fall.
    EXPECT_EQ(journal.front(), "Box.Enter:Floor");
}

// Freezing y must also hold against gravity, and freezing rotation against a spin set afterwards.
// The free z axis covers about 2 * 0.5 = 1, which shows the body is still being simulated.
TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    Body(box).SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                             engine::RigidbodyConstraints::FreezeRotation);
    Body(box).SetVelocity({0.0f, 0.0f, 2.0f});
    Body(box).SetAngularVelocity({0.0f, 5.0f, 0.0f});

    Simulate(0.5f);

    EXPECT_FLOAT_EQ(box.transform().position().y, 5.0f);
    EXPECT_GT(box.transform().position().z, 0.9f);
    EXPECT_EQ(box.transform().rotation(), engine::Quaternion::identity());
}

TEST_F(RigidbodyTest, BadSettingsAreLoggedAndRefused) {
    engine::LogCapture log;
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    Body(box).SetMass(-2.0f);
    Body(box).SetVelocity({std::nanf(""), 0.0f, 0.0f});

    EXPECT_FLOAT_EQ(Body(box).mass(), 1.0f);
    EXPECT_EQ(Body(box).velocity(), Vector3::zero());
    // One line per refused call; the earlier values, mass 1 and zero velocity, stay in force.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(RigidbodyTest, ColliderWithoutAWorldIsLoggedAndInert) {
    // Removes the world that SetUp installed, leaving an engine without physics.
    engine::Engine::Instance().Reset();
    engine::LogCapture log;
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    Simulate(0.5f);

    EXPECT_EQ(box.transform().position().y, 5.0f);
    ASSERT_FALSE(log.Lines().empty());
    // The message has to name the missing call, so that whoever reads the log knows what to add.
    EXPECT_THAT(log.Lines().front().text, testing::HasSubstr("Physics::Install()"));
}

}  // namespace
}  // namespace physicstest

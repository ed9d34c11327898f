/*
 * Checks which colliders the sphere and box overlap queries report, and in which order. A table of
 * volumes placed just short of and just past a surface runs against one fixed scene, and a further
 * test adds a filter callback. Another table changes the scene between two queries without
 * stepping the engine, so a query has to pick up moves and removals by itself. The last tests
 * cover layer names, masks and refused arguments.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Quaternion;
using engine::Vector3;

// One table row: a volume, a layer mask and the names the query must return, in order. With sphere
// set, radius is used and halfExtents and yawDegrees are ignored; otherwise it is the other way
// round.
struct Query {
    std::string what;
    bool sphere;
    Vector3 center;
    float radius;
    Vector3 halfExtents;
    float yawDegrees;
    int mask;
    std::vector<std::string> expected;
};

// The test framework prints a failing parameter through this operator, so a report shows the row's
// label instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Query& q) {
    return out << q.what;
}

// Keeps the order of the query's result, so comparing the names also checks the order.
std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> names;
    for (const engine::Collider* c : colliders) {
        names.push_back(c->gameObject().name());
    }
    return names;
}

/// Cube: unit box at (0, 0.5, 0) on layer "Cube". Wall: unit box at (3, 0.5, 0), Default.
/// Diamond: unit box turned 45 deg about y at (6, 0.5, 0), "Cube". Ball: sphere r 0.5 at
/// (-3, 0.5, 0), "Cube".
class OverlapQueryTest : public PhysicsTest, public testing::WithParamInterface<Query> {
protected:
    // The creation order Cube, Wall, Diamond, Ball is the order the expected lists use; moving a
    // line here breaks them.
    void SetUp() override {
        PhysicsTest::SetUp();
        const int cube = LayerMask::NameToLayer("Cube");
        Box("Cube", {0.0f, 0.5f, 0.0f}).SetLayer(cube);
        StaticBox("Wall", {3.0f, 0.5f, 0.0f}, Vector3::one());
        GameObject& diamond = StaticBox("Diamond", {6.0f, 0.5f, 0.0f}, Vector3::one());
        diamond.transform().SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
        diamond.SetLayer(cube);
        GameObject& ball = GameObject::Create("Ball");
        ball.transform().SetPosition({-3.0f, 0.5f, 0.0f});
        ball.AddComponent<engine::SphereCollider>(0.5f);
        ball.SetLayer(cube);
    }
};

TEST_P(OverlapQueryTest, FindsExactlyTheCollidersThatReachIntoTheVolume) {
    const Query& q = GetParam();
    const auto found =
        q.sphere ? Physics::OverlapSphere(q.center, q.radius, q.mask)
                 : Physics::OverlapBox(q.center, q.halfExtents,
                                       Quaternion::Euler(0.0f, q.yawDegrees, 0.0f), q.mask);
    // Compares whole lists, so an extra, repeated or misplaced collider fails as well as a missing
    // one.
    EXPECT_EQ(Names(found), q.expected);
}

const int kAll = Physics::kAllLayers;
const Vector3 kHalf{0.5f, 0.5f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapQueryTest,
    testing::Values(
        Query{"sphere just short of a face", true, {0, 0.5f, -1.0f}, 0.49f, {}, 0, kAll, {}},
        Query{"sphere just past a face", true, {0, 0.5f, -1.0f}, 0.51f, {}, 0, kAll, {"Cube"}},
        // The corner is 0.866 away: inside the AABB test, outside the exact one at 0.85.
        Query{"sphere short of a corner", true, {1.0f, 1.5f, 1.0f}, 0.85f, {}, 0, kAll, {}},
        Query{"sphere past a corner", true, {1.0f, 1.5f, 1.0f}, 0.88f, {}, 0, kAll, {"Cube"}},
        Query{"box short of a face", false, {0, 0.5f, -1.01f}, 0, kHalf, 0, kAll, {}},
        Query{"box past a face", false, {0, 0.5f, -0.99f}, 0, kHalf, 0, kAll, {"Cube"}},
        // Turned 45 deg its corner reaches 0.707 from its centre.
        Query{"turned box reaches", false, {0, 0.5f, -1.2f}, 0, kHalf, 45.0f, kAll, {"Cube"}},
        Query{"unturned box does not", false, {0, 0.5f, -1.2f}, 0, kHalf, 0, kAll, {}},
        Query{"turned box short", false, {0, 0.5f, -1.22f}, 0, kHalf, 45.0f, kAll, {}},
        Query{"sphere reaches a turned box", true, {7.2f, 0.5f, 0}, 0.5f, {}, 0, kAll, {"Diamond"}},
        Query{"sphere short of a turned box", true, {7.2f, 0.5f, 0}, 0.48f, {}, 0, kAll, {}},
        Query{"sphere short of a ball", true, {-3.0f, 0.5f, 1.2f}, 0.69f, {}, 0, kAll, {}},
        Query{"sphere reaches a ball", true, {-3.0f, 0.5f, 1.2f}, 0.71f, {}, 0, kAll, {"Ball"}},
        Query{"box short of a ball", false, {-3.0f, 0.5f, 1.01f}, 0, kHalf, 0, kAll, {}},
        Query{"box reaches a ball", false, {-3.0f, 0.5f, 0.99f}, 0, kHalf, 0, kAll, {"Ball"}},
        Query{"all layers, creation order",
              true,
              {0, 0, 0},
              20.0f,
              {},
              0,
              kAll,
              {"Cube", "Wall", "Diamond", "Ball"}},
        Query{"layer Cube only",
              false,
              {0, 0, 0},
              0,
              {20, 20, 20},
              30.0f,
              LayerMask::GetMask({"Cube"}),
              {"Cube", "Diamond", "Ball"}},
        Query{"layer Default only",
              true,
              {0, 0, 0},
              20.0f,
              {},
              0,
              LayerMask::GetMask({"Default"}),
              {"Wall"}},
        Query{"empty mask", true, {0, 0, 0}, 20.0f, {}, 0, 0, {}}));

using FilteredOverlapTest = OverlapQueryTest;

// A plain TEST_F on the parameterised fixture: the scene is the same, but GetParam must not be
// called here.
TEST_F(FilteredOverlapTest, FilterIsAskedAfterTheLayerMaskAndDropsWhatItRejects) {
    std::vector<std::string> asked;
    std::vector<engine::Collider*> found;
    // Records each collider it is asked about, so the test sees the calls as well as the result.
    const auto notWall = [&asked](const engine::Collider& collider) {
        asked.push_back(collider.gameObject().name());
        return collider.gameObject().name() != "Wall";
    };
    // The volume spans x from -3.5 to 6.5 and so reaches the four objects; a name absent from the
    // result was dropped by the filter, not by distance.
    Physics::OverlapBox({1.5f, 0.5f, 0.0f}, {5.0f, 1.0f, 1.0f}, Quaternion::identity(), kAll,
                        found, notWall);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"Cube", "Diamond", "Ball"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"Cube", "Wall", "Diamond", "Ball"}));

    asked.clear();
    Physics::OverlapBox({1.5f, 0.5f, 0.0f}, {5.0f, 1.0f, 1.0f}, Quaternion::identity(),
                        LayerMask::GetMask({"Cube"}), found, notWall);
    // Wall is on another layer, so the mask must drop it before the filter is called.
    EXPECT_EQ(asked, (std::vector<std::string>{"Cube", "Diamond", "Ball"}));
}

/// What happens to a static box "Held", a child of "Holder", between two queries of the same
/// volume around the origin; the second query must see it.
struct ChangeBetweenQueries {
    std::string what;
    // A plain function pointer, so the lambdas in the table cannot capture; they get what they
    // need as arguments.
    void (*change)(GameObject& holder, GameObject& held);
    bool foundAfter;
};

std::ostream& operator<<(std::ostream& out, const ChangeBetweenQueries& c) {
    return out << c.what;
}

class QueryAfterChangeTest : public PhysicsTest,
                             public testing::WithParamInterface<ChangeBetweenQueries> {};

TEST_P(QueryAfterChangeTest, TheNextQuerySeesWhatChangedSinceTheLastOne) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& held = StaticBox("Held", {0.0f, 0.5f, 0.0f}, Vector3::one());
    held.transform().SetParent(&holder.transform());
    GameObject& away = StaticBox("Away", {20.0f, 0.5f, 0.0f}, Vector3::one());
    std::vector<engine::Collider*> found;
    // Refills the same vector on each call. The expected lists hold only if a query replaces the
    // old contents rather than appending to them.
    const auto query = [&found] {
        Physics::OverlapBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, Quaternion::identity(), kAll,
                            found);
        return Names(found);
    };
    // This first query gives the world a chance to store state that the change below must then
    // make stale.
    ASSERT_EQ(query(), (std::vector<std::string>{"Held"}));
    GetParam().change(holder, held);
    const std::vector<std::string> none;
    EXPECT_EQ(query(), GetParam().foundAfter ? std::vector<std::string>{"Held"} : none);
    // Something that moves into the volume after the second query is seen by a third.
    away.transform().SetPosition({0.0f, 0.5f, 0.0f});
    // Held may or may not still be there, so only the last entry is checked; Away was created
    // later and comes after it.
    EXPECT_EQ(query().back(), "Away");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, QueryAfterChangeTest,
    testing::Values(
        ChangeBetweenQueries{"nothing", [](GameObject&, GameObject&) {}, true},
        ChangeBetweenQueries{"moved away",
                             [](GameObject&, GameObject& held) {
                                 held.transform().SetPosition({10.0f, 0.5f, 0.0f});
                             },
                             false},
        ChangeBetweenQueries{"its parent moved away",
                             [](GameObject& holder, GameObject&) {
                                 // Only the parent's transform is written. A query that watched
                                 // just the collider's own object for changes would still report
                                 // Held here.
                                 holder.transform().SetPosition({10.0f, 0.0f, 0.0f});
                             },
                             false},
        ChangeBetweenQueries{"destroyed",
                             [](GameObject&, GameObject& held) { engine::Destroy(held); },
                             false},
        ChangeBetweenQueries{"its parent destroyed",
                             [](GameObject& holder, GameObject&) { engine::Destroy(holder); },
                             false}));

using LayerTableTest = PhysicsTest;

TEST_F(LayerTableTest, NamesMapToLayersAndUnknownNamesAreLogged) {
    engine::LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Cube"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Cube");
    // Layers 0 and 8 give bits 1 and 256, so the mask is 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Cube"}), (1 << 0) | (1 << 8));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    EXPECT_EQ(LayerMask::NameToLayer("Cubes"), -1);
    // An unknown name adds no bit, so the known one still counts: the mask is 256. Using the -1 of
    // the failed lookup as a shift count would be undefined.
    EXPECT_EQ(LayerMask::GetMask({"Cube", "Nope"}), 1 << 8);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

// The cube lies within reach of both volumes if their signs are dropped, so an empty result comes
// from the refusal and not from an empty scene.
TEST_F(LayerTableTest, BadQueryIsLoggedAndFindsNothing) {
    Box("Cube", {0.0f, 0.5f, 0.0f});
    engine::LogCapture log;
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero(), -1.0f).empty());
    EXPECT_TRUE(Physics::OverlapBox(Vector3::zero(), {1.0f, -1.0f, 1.0f}).empty());
    // One error for each of the two refused queries.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace physicstest

/*
 * Checks that local and world poses stay consistent through a chain of parents. The tests build
 * small hierarchies with GameObject::Create, write a value on one transform and read the outcome
 * on it or on a transform below. World values can be served from an earlier read, so some tests
 * read first, change something above, then read again, an order that exposes a stale value. The
 * later tests turn to the hierarchy itself: reparenting, refused loops, inherited inactivity and
 * destruction.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace enginetest {
namespace {

using engine::Quaternion;
using engine::Vector3;

class TransformTest : public EngineTest {};

// The child's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the parent's 90 degree yaw to
// (2, 0, 0), then shifted by (10, 0, 0), which gives (12, 0, 0). Scale comes before rotation and
// rotation before translation.
TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    auto& parent = engine::GameObject::Create("Parent").transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = engine::GameObject::Create("Child", parent).transform();
    child.SetLocalPosition({0, 0, 1});

    EXPECT_TRUE(Vector3::Approximately(child.position(), {12, 0, 0}));
    EXPECT_TRUE(Vector3::Approximately(child.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Vector3::Approximately(child.forward(), Vector3::right()));
    // Setting a world position runs the same steps backwards: (10, 4, 0) minus the parent's (10,
    // 0, 0) is (0, 4, 0), the yaw leaves y alone, and dividing by the scale of 2 gives the local
    // (0, 2, 0).
    child.SetPosition({10, 4, 0});
    EXPECT_TRUE(Vector3::Approximately(child.localPosition(), {0, 2, 0}));
    EXPECT_TRUE(Vector3::Approximately(
        parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3}));
    // An identity world rotation under a parent turned by 90 degrees needs a local rotation that
    // cancels it, hence -90.
    child.SetRotation(Quaternion::identity());
    EXPECT_TRUE(Quaternion::Approximately(child.localRotation(), Quaternion::Euler(0, -90, 0)));
}

// Compares the raw bytes, so -0.0f and 0.0f count as different and two NaNs with the same bits
// count as equal. The == operator on floats answers the other way in both cases.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Under a root at the origin the world pose is taken as is where that is exact: signed zeros
// and infinities must still come out as the full sums give them. Setting both at once gives the
// same bits as the two setters, under any root, and reaches a child read just before.
TEST_F(TransformTest, PoseUnderAnIdentityRootMatchesTheFullSumsBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values where a shortcut could differ from the arithmetic: negative zeros, infinity, NaN, a
    // number below the smallest normal float (1e-40f) and one close to the largest (-3.4e38f).
    const Vector3 positions[] = {{1.5f, -2.25f, 3.0f}, {-0.0f, 1.0f, 2.0f}, {0.0f, -0.0f, 5.0f},
                                 {1e-40f, -7.0f, 8.0f}, {inf, 1.0f, -1.0f}, {1.0f, -nan, 2.0f},
                                 {-3.4e38f, 1.0f, 1.0f}};
    // The hand-written quaternions have unit length, for example 0.36 + 0.64 = 1, and the first of
    // them carries a negative zero.
    const Quaternion rotations[] = {Quaternion::Euler(10, 20, 30), {-0.0f, 0.6f, 0.0f, 0.8f},
                                    Quaternion::identity(), {0.5f, -0.5f, 0.5f, -0.5f}};
    // The first two roots sit at the origin, once with negative zeros; the third is moved, so a
    // position under it cannot simply be taken as is.
    const Vector3 roots[] = {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {1, 0, 0}};
    for (const Vector3& rootAt : roots) {
        auto& root = engine::GameObject::Create("Root").transform();
        root.SetLocalPosition(rootAt);
        auto& child = engine::GameObject::Create("Child", root).transform();
        auto& posed = engine::GameObject::Create("Posed", root).transform();
        auto& below = engine::GameObject::Create("Below", posed).transform();
        below.SetLocalPosition({0, 1, 0});
        for (const Vector3& position : positions) {
            for (const Quaternion& rotation : rotations) {
                child.SetPosition(position);
                child.SetRotation(rotation);
                // This read makes the world position of `below` known before its parent moves.
                // Without it the check after SetPose could pass even if SetPose failed to
                // invalidate the poses beneath it.
                static_cast<void>(below.position());
                posed.SetPose(position, rotation);
                EXPECT_TRUE(SameBits(posed.localPosition(), child.localPosition()));
                EXPECT_TRUE(SameBits(posed.localRotation(), child.localRotation()));
                EXPECT_TRUE(SameBits(posed.position(), child.position()));
                EXPECT_TRUE(SameBits(posed.rotation(), child.rotation()));
                EXPECT_TRUE(SameBits(below.position(), posed.TransformPoint({0, 1, 0})));
                // The expected local rotation is rebuilt with the same order of operations,
                // including both normalizations. The comparison is on bits, so a mathematically
                // equal but differently rounded formula would fail.
                const Quaternion local =
                    (Quaternion::Inverse(root.rotation()) * rotation.normalized()).normalized();
                EXPECT_TRUE(SameBits(child.localPosition(), root.InverseTransformPoint(position)));
                EXPECT_TRUE(SameBits(child.localRotation(), local));
                // The world position is expected to be the round trip through the local one, not
                // the value passed in. Under the root at x = 1, an x of 1e-40f becomes -1 locally
                // and reads back as 0.
                EXPECT_TRUE(SameBits(child.position(), root.TransformPoint(child.localPosition())));
                EXPECT_TRUE(SameBits(child.rotation(), root.rotation() * local));
            }
        }
    }
}

// The two children start with the same local position, so the outcomes differ through the second
// argument of SetParent alone. With false, (1, 1, 1) is kept as local: the 90 degree roll turns it
// to (-1, 1, 1) and the parent's height of 5 makes it (-1, 6, 1).
TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
    auto& parent = engine::GameObject::Create("Parent").transform();
    parent.SetLocalPosition({0, 5, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    auto& kept = engine::GameObject::Create("Kept").transform();
    kept.SetLocalPosition({1, 1, 1});
    auto& local = engine::GameObject::Create("Local").transform();
    local.SetLocalPosition({1, 1, 1});

    // Without the second argument the world pose is kept, so the local values must be rewritten to
    // undo the parent's offset and roll.
    kept.SetParent(&parent);
    local.SetParent(&parent, false);
    EXPECT_TRUE(Vector3::Approximately(kept.position(), {1, 1, 1}));
    EXPECT_TRUE(Quaternion::Approximately(kept.rotation(), Quaternion::identity()));
    EXPECT_EQ(local.localPosition(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(Vector3::Approximately(local.position(), {-1, 6, 1}));
    EXPECT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(&local.parent()->gameObject(), &parent.gameObject());

    // Detaching keeps the world pose as well, and with no parent the local position has to equal
    // the world position.
    kept.SetParent(nullptr);
    EXPECT_TRUE(Vector3::Approximately(kept.localPosition(), {1, 1, 1}));
    EXPECT_EQ(parent.childCount(), 1u);
}

// World poses are kept between reads: a change anywhere above must reach every level below,
// including levels read (and so cached) just before the change.
TEST_F(TransformTest, ChangesAboveReachCachedWorldPosesBelow) {
    // One row of the table: a label for the failure trace, the change to make, and the world
    // position the leaf must then have. The lambdas capture nothing, which is what lets them
    // convert to a plain function pointer.
    struct Change {
        const char* what;
        void (*apply)(engine::Transform& top, engine::Transform& middle);
        Vector3 position;
    };
    // Each row starts from a leaf at (0, 0, 2), one unit below the middle, itself one unit below a
    // top at the origin. Turning the top by 90 degrees carries z onto x, giving (2, 0, 0); scaling
    // it by 2 doubles both offsets, giving (0, 0, 4). Unparenting the middle with its local pose
    // kept changes nothing, as the top was at the origin.
    const Change changes[] = {
        {"top moved",
         [](auto& top, auto&) {
             top.SetLocalPosition({5, 0, 0});
         },
         {5, 0, 2}},
        {"top turned",
         [](auto& top, auto&) {
             top.SetLocalEulerAngles({0, 90, 0});
         },
         {2, 0, 0}},
        {"top scaled",
         [](auto& top, auto&) {
             top.SetLocalScale({2, 2, 2});
         },
         {0, 0, 4}},
        {"top moved and scaled at once",
         [](auto& top, auto&) {
             top.SetLocalPositionAndScale({5, 0, 0}, {2, 2, 2});
         },
         {5, 0, 4}},
        {"middle moved in the world",
         [](auto&, auto& middle) {
             middle.SetPosition({0, 3, 0});
         },
         {0, 3, 1}},
        {"middle unparented in place",
         [](auto&, auto& middle) { middle.SetParent(nullptr, false); },
         {0, 0, 2}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        auto& top = engine::GameObject::Create("Top").transform();
        top.SetLocalPosition({0, 0, 0});
        auto& middle = engine::GameObject::Create("Middle", top).transform();
        middle.SetLocalPosition({0, 0, 1});
        auto& leaf = engine::GameObject::Create("Leaf", middle).transform();
        leaf.SetLocalPosition({0, 0, 1});
        // These reads are part of the setup: they get the world poses computed before the change
        // is applied.
        EXPECT_TRUE(Vector3::Approximately(leaf.position(), {0, 0, 2}));
        EXPECT_TRUE(Vector3::Approximately(middle.position(), {0, 0, 1}));

        change.apply(top, middle);
        EXPECT_TRUE(Vector3::Approximately(leaf.position(), change.position));
        // A second change after the first was read goes down the same way.
        top.Translate({0, 10, 0}, engine::Space::World);
        // A middle that was unparented no longer follows the top, so its leaf must stay where it
        // is.
        const float lift = middle.parent() != nullptr ? 10.0f : 0.0f;
        EXPECT_TRUE(Vector3::Approximately(leaf.position(), change.position + Vector3{0, lift, 0}));
    }
}

// Accepting the call would make A and B each other's parent, a loop without a root. The refusal
// leaves the existing links as they were and logs a single error.
TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    engine::LogCapture log;
    auto& a = engine::GameObject::Create("A").transform();
    auto& b = engine::GameObject::Create("B", a).transform();
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivatesInHierarchy) {
    auto& hidden = engine::GameObject::Create("Hidden");
    hidden.SetActive(false);
    auto& item = engine::GameObject::Create("Item");
    item.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(item.activeInHierarchy());
    // The item was never deactivated itself, so leaving the hidden parent is enough to make it
    // active again.
    item.transform().SetParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
}

TEST_F(TransformTest, DestroyingAParentDetachesItFromItsOwnParent) {
    auto& root = engine::GameObject::Create("Root");
    auto& mid = engine::GameObject::Create("Mid", root.transform());
    engine::GameObject::Create("Leaf", mid.transform());
    engine::Destroy(mid);
    // The counts are read after a frame has run. The one object left is Root, which shows that
    // Leaf went together with Mid.
    Frames(1);
    EXPECT_EQ(root.transform().childCount(), 0u);
    EXPECT_EQ(engine::Engine::Instance().ObjectCount(), 1u);
}

}  // namespace
}  // namespace enginetest

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace enginetest {
namespace {

using engine::Quaternion;
using engine::Vector3;

class TransformTest : public EngineTest {};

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
    child.SetPosition({10, 4, 0});
    EXPECT_TRUE(Vector3::Approximately(child.localPosition(), {0, 2, 0}));
    EXPECT_TRUE(Vector3::Approximately(
        parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3}));
    child.SetRotation(Quaternion::identity());
    EXPECT_TRUE(Quaternion::Approximately(child.localRotation(), Quaternion::Euler(0, -90, 0)));
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
    auto& parent = engine::GameObject::Create("Parent").transform();
    parent.SetLocalPosition({0, 5, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    auto& kept = engine::GameObject::Create("Kept").transform();
    kept.SetLocalPosition({1, 1, 1});
    auto& local = engine::GameObject::Create("Local").transform();
    local.SetLocalPosition({1, 1, 1});

    kept.SetParent(&parent);
    local.SetParent(&parent, false);
    EXPECT_TRUE(Vector3::Approximately(kept.position(), {1, 1, 1}));
    EXPECT_TRUE(Quaternion::Approximately(kept.rotation(), Quaternion::identity()));
    EXPECT_EQ(local.localPosition(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(Vector3::Approximately(local.position(), {-1, 6, 1}));
    EXPECT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(&local.parent()->gameObject(), &parent.gameObject());

    kept.SetParent(nullptr);
    EXPECT_TRUE(Vector3::Approximately(kept.localPosition(), {1, 1, 1}));
    EXPECT_EQ(parent.childCount(), 1u);
}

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
    item.transform().SetParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
}

TEST_F(TransformTest, DestroyingAParentDetachesItFromItsOwnParent) {
    auto& root = engine::GameObject::Create("Root");
    auto& mid = engine::GameObject::Create("Mid", root.transform());
    engine::GameObject::Create("Leaf", mid.transform());
    engine::Destroy(mid);
    Frames(1);
    EXPECT_EQ(root.transform().childCount(), 0u);
    EXPECT_EQ(engine::Engine::Instance().ObjectCount(), 1u);
}

}  // namespace
}  // namespace enginetest

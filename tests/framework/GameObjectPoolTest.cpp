/*
 * Checks a pool that parks game objects by name and hands them out again. Add takes an object and
 * a cap, Get returns a parked object or null, and the tests follow single objects by address to
 * see which one comes back.
 */
#include "framework/GameObjectPool.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/GameObject.h"

namespace {

using Vyx::GameObjectPool;

class GameObjectPoolTest : public fwtest::SceneFixture {
protected:
    GameObjectPool& pool = GameObjectPool::Instance();
};

TEST_F(GameObjectPoolTest, GetOnANameNeverHandedBackAnswersNone) {
    EXPECT_EQ(pool.Get("tx_hit"), nullptr);
}

// With a cap of 2 the third object finds no place and is destroyed instead of parked. The other
// two come back last in, first out, and still inactive.
TEST_F(GameObjectPoolTest, KeepsUpToTheCapInactiveUnderTheRootAndGivesTheLatestFirst) {
    engine::GameObject& first = engine::GameObject::Create("tx_hit");
    engine::GameObject& second = engine::GameObject::Create("tx_hit");
    engine::GameObject& third = engine::GameObject::Create("tx_hit");
    pool.Add(first, 2);
    pool.Add(second, 2);
    pool.Add(third, 2);
    EXPECT_TRUE(third.IsDestroyed());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(second.transform().parent(), &pool.Root().transform());
    EXPECT_EQ(pool.Root().name(), "GameObjectPool");
    EXPECT_EQ(pool.Root().scene(), engine::SceneManager::PersistentScene());

    EXPECT_EQ(pool.Get("tx_hit"), &second);
    EXPECT_EQ(pool.Get("tx_hit"), &first);
    EXPECT_EQ(pool.Get("tx_hit"), nullptr);
    EXPECT_FALSE(first.activeSelf()) << "the caller activates what it takes";
}

// The name is used as it stands, with the "(Clone)" suffix, so callers must ask for the same text.
TEST_F(GameObjectPoolTest, AnObjectIsFiledUnderTheNameItCarriesWhenHandedBack) {
    engine::GameObject& copy = engine::GameObject::Create("tx_hit(Clone)");
    pool.Add(copy, 5);
    EXPECT_EQ(pool.Get("tx_hit"), nullptr);
    EXPECT_EQ(pool.Get("tx_hit(Clone)"), &copy);
}

TEST_F(GameObjectPoolTest, AParkedObjectDestroyedMeanwhileIsNeverHandedOut) {
    engine::GameObject& kept = engine::GameObject::Create("FlyWord");
    engine::GameObject& lost = engine::GameObject::Create("FlyWord");
    pool.Add(kept, 2);
    pool.Add(lost, 2);
    engine::Destroy(lost);
    Frame();
    EXPECT_EQ(pool.CountOf("FlyWord"), 1u);
    engine::GameObject& again = engine::GameObject::Create("FlyWord");
    // One live object is parked under a cap of 2, so this one fits. If the destroyed object still
    // counted, the list would be full and this one would be destroyed.
    pool.Add(again, 2);
    EXPECT_FALSE(again.IsDestroyed()) << "the destroyed one no longer takes a place";
    EXPECT_EQ(pool.Get("FlyWord"), &again);
    EXPECT_EQ(pool.Get("FlyWord"), &kept);
}

}  // namespace

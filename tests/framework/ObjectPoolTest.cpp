/*
 * Checks that ObjectPool returns items last in, first out, files them by dynamic type and respects
 * its limit per type. Reuse is judged by pointer identity. The tests keep the old shared_ptr alive
 * while comparing, since a freed address could otherwise turn up again as a new item.
 */
#include "framework/ObjectPool.h"

#include <gtest/gtest.h>

namespace {

struct Item {
    virtual ~Item() = default;
    int serial = 0;
};
struct Special : Item {};

TEST(ObjectPoolTest, GetReturnsTheMostRecentlyHandedBackItemOfThatType) {
    Vyx::ObjectPool<Item> pool(4);
    auto first = pool.Get();
    auto second = pool.Get();
    first->serial = 1;
    second->serial = 2;
    pool.Add(first);
    pool.Add(second);
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_NE(pool.Get(), first);
}

TEST(ObjectPoolTest, ItemsAreFiledByConcreteType) {
    Vyx::ObjectPool<Item> pool(4);
    // Held through a base pointer, so Add sees the static type Item and has to find Special from
    // the object itself.
    std::shared_ptr<Item> special = pool.Get<Special>();
    pool.Add(special);
    EXPECT_EQ(pool.CountOf<Item>(), 0u);
    EXPECT_NE(pool.Get<Item>(), special);
    EXPECT_EQ(pool.Get<Special>(), special);
}

TEST(ObjectPoolTest, KeepsAtMostMaxCountPerType) {
    Vyx::ObjectPool<Item> pool(2);
    for (int i = 0; i < 3; ++i) {
        pool.Add(std::make_shared<Item>());
        pool.Add(std::make_shared<Special>());
    }
    EXPECT_EQ(pool.CountOf<Item>(), 2u);
    EXPECT_EQ(pool.CountOf<Special>(), 2u);
}

TEST(ObjectPoolTest, CapacityZeroNeverKeepsAnything) {
    Vyx::ObjectPool<Item> pool(0);
    auto item = pool.Get();
    const std::weak_ptr<Item> watch = item;
    // Moving gives away the test's sole reference, so the weak_ptr expires just if the pool kept
    // none.
    pool.Add(std::move(item));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(pool.CountOf<Item>(), 0u);
}

TEST(ObjectPoolTest, AfterDisposeGetMakesNewItems) {
    Vyx::ObjectPool<Item> pool(4);
    auto item = pool.Get();
    pool.Add(item);
    pool.Dispose();
    EXPECT_NE(pool.Get(), item);
}

}  // namespace

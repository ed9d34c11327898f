/*
 * Pins down how Action holds its callable: null sources make it empty, a copy gets a target of its
 * own, and a move empties the source. Counters and a shared_ptr's use count make copies, calls and
 * destruction visible.
 */
#include "engine/Action.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace enginetest {
namespace {

using engine::Action;

TEST(ActionTest, EmptyCallablesMakeAnEmptyActionThatThrowsWhenCalled) {
    void (*noFunction)() = nullptr;
    for (const Action& empty :
         {Action(), Action(nullptr), Action(std::function<void()>()), Action(noFunction)}) {
        EXPECT_FALSE(empty);
        EXPECT_TRUE(empty == nullptr);
        EXPECT_THROW(empty(), std::bad_function_call);
    }
}

TEST(ActionTest, CopiesOwnTheirTargetAndMovesLeaveTheSourceEmpty) {
    int calls = 0;
    // Each target carries its own step. The copy adds 1 and 2, the original still adds 1, and the
    // moved Action goes on with the copy's step of 3, giving 7.
    const Action counting = [&calls, step = 1]() mutable { calls += step++; };
    Action copy = counting;
    copy();
    copy();
    counting();
    EXPECT_EQ(calls, 1 + 2 + 1);  // the copy counted on its own

    Action moved = std::move(copy);
    EXPECT_FALSE(copy);  // a moved-from Action is empty
    moved();
    EXPECT_EQ(calls, 4 + 3);
    moved = nullptr;
    EXPECT_FALSE(moved);
}

TEST(ActionTest, EveryTargetIsDestroyedOnceWithItsLastAction) {
    const auto token = std::make_shared<int>(0);
    {
        Action first = [token] { ++*token; };
        Action second = first;
        Action third = std::move(first);
        EXPECT_EQ(token.use_count(), 3);  // ours, second's and third's
        // Assignment drops second's old target and copies third's, so the count stays at 3.
        second = third;
        EXPECT_EQ(token.use_count(), 3);
        third();
    }
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 1);
}

}  // namespace
}  // namespace enginetest

/*
 * Checks the easing curves on their own and then the tweens that use them. A tween test sets a
 * start value, builds a tween with chained setters, advances time with Frames and compares the
 * value reached. Durations are mostly multiples of the 0.02 s step, so the frame on which a tween
 * ends can be counted. The remaining tests cover how tweens end: by finishing, by Kill or KillAll,
 * or through the destruction of their object.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vector3;

// Supplies a new object to animate and a float for tweens that have no object. The float lives in
// the fixture and the tween's lambdas reach it through `this`, so such a tween must not be stepped
// after the fixture is gone.
class TweenTest : public EngineTest {
protected:
    engine::Transform& Target() { return engine::GameObject::Create("T").transform(); }

    // A float tween over `value_`, driven in 0.02 s frames (fixed steps irrelevant here).
    Tween FloatTween(float to, float duration) {
        return Tween::Float([this] { return value_; }, [this](float v) { value_ = v; }, to,
                            duration);
    }

    float value_ = 0.0f;
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by their integer values, which relies on them being contiguous from
    // Linear to InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        // The ends are compared exactly, because a curve that is off by a rounding error here
        // would leave a tween beside its target. The two checks near the ends catch a curve that
        // jumps there.
        EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f) << e;
        EXPECT_NEAR(engine::Evaluate(ease, 0.999f), 1.0f, 0.05f) << e;
        EXPECT_NEAR(engine::Evaluate(ease, 0.001f), 0.0f, 0.05f) << e;
    }
}

TEST(EaseTest, CurvesHaveTheirShape) {
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::Linear, 0.25f), 0.25f);
    // At one half, the quadratic ease in gives 0.5 * 0.5 = 0.25 and its mirror image gives 1 -
    // 0.25 = 0.75.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_NEAR(engine::Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0.0f) << "winds up";
    // The bounce curve first touches 1 at 1 / 2.75, well before its end.
    EXPECT_NEAR(engine::Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
}

// A duration of 0.1 s is five frames of 0.02 s, so four frames must leave it short of completion
// and the fifth must end it. OutBack overshoots on the way, yet the final position is compared
// with ==, without tolerance.
TEST_F(TweenTest, MoveReachesTheEndExactlyAndCompletesOnce) {
    auto& t = Target();
    t.SetPosition({1, 2, 3});
    int completions = 0;
    Tween::Move(t, {5, 2, -1}, 0.1f).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
    Frames(4, 0.02f);
    EXPECT_FALSE(Vector3::Approximately(t.position(), {5, 2, -1}));
    Frames(1, 0.02f);
    EXPECT_EQ(t.position(), (Vector3{5, 2, -1}));
    // More frames after the end show that the callback does not fire again.
    Frames(5, 0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// The delay covers two frames. The third is 20 % of the way from 5 to 10, which is 6; a start
// value read when the tween was built would have given 2 instead.
TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
    auto& t = Target();
    auto tween = Tween::LocalMove(t, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).SetDelay(0.04f);
    Frames(1, 0.02f);
    t.SetLocalPosition({5, 0, 0});  // moved during the delay
    Frames(1, 0.02f);
    EXPECT_EQ(t.localPosition(), (Vector3{5, 0, 0}));
    Frames(1, 0.02f);
    EXPECT_NEAR(t.localPosition().x, 6.0f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
}

// The loop type and count to run, and the value a tween from 1 to 3 must end on.
struct LoopCase {
    LoopType type;
    int loops;
    float endValue;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, EndsWhereItsLoopTypeLeadsAndCompletesOnce) {
    const LoopCase c = GetParam();
    value_ = 1.0f;
    int completions = 0;
    FloatTween(3.0f, 0.1f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completions;
    });
    // A loop takes five frames, so this stops one frame before the end: 14 frames for three loops.
    Frames(5 * c.loops - 1, 0.02f);
    EXPECT_EQ(completions, 0);
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(value_, c.endValue);
    Frames(5, 0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value_, c.endValue);
}

// Restart ends on the target, 3. Yoyo turns back on every second loop, so two loops end at the
// start value 1 and three end at 3. Incremental adds the distance of 2 per loop: 1 + 3 * 2 = 7.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 3.0f},
                                           LoopCase{LoopType::Yoyo, 2, 1.0f},
                                           LoopCase{LoopType::Yoyo, 3, 3.0f},
                                           LoopCase{LoopType::Incremental, 3, 7.0f}));

TEST_F(TweenTest, LeftoverTimeCarriesIntoTheNextLoop) {
    value_ = 0.0f;
    FloatTween(1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Frames(1, 0.13f);  // capped at 0.1 s: exactly one loop
    Frames(1, 0.03f);
    // The second loop starts from 0 again and is 0.03 s into its 0.1 s, hence 0.3.
    EXPECT_NEAR(value_, 0.3f, 1e-4f);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    value_ = 0.0f;
    int completions = 0;
    auto tween =
        FloatTween(1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completions;
        });
    Frames(103, 0.02f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(value_, 0.6f, 1e-3f);  // 20.6 loops: the 21st runs forward
    // Kill without an argument stops the tween where it is and does not run the completion
    // callback.
    tween.Kill();
    Frames(2, 0.02f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

// Two incremental loops of 4 lead to 8, so completing early has to jump to the end of the whole
// run and not just of the current loop.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    value_ = 0.0f;
    int completions = 0;
    auto tween = FloatTween(4.0f, 1.0f).SetLoops(2, LoopType::Incremental).OnComplete([&] {
        ++completions;
    });
    Frames(1, 0.02f);
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value_, 8.0f);
    EXPECT_EQ(completions, 1);
    tween.Kill(true);  // ended: the handle is still safe
    // Setters on an ended handle must have no effect; a callback attached here would raise the
    // count if it ever ran.
    tween.SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(60, 0.02f);
    EXPECT_EQ(completions, 1);
}

// Covers both ties to an object: the scale tween through its target, the float tween through
// SetLink.
TEST_F(TweenTest, TweenOfADestroyedObjectIsKilledWithoutCallbacks) {
    auto& t = Target();
    bool touched = false;
    auto tween = Tween::Scale(t, 2.0f, 0.5f).OnComplete([&] { touched = true; }).OnUpdate([&] {
        touched = true;
    });
    auto linked =
        FloatTween(1.0f, 0.5f).SetLink(t.gameObject()).OnComplete([&] { touched = true; });
    engine::Destroy(t.gameObject());
    // Both tweens are inactive straight after Destroy, before any frame has run. The 40 frames
    // that follow span 0.8 s, longer than either tween, so a late callback would show.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(linked.IsActive());
    Frames(40, 0.02f);
    EXPECT_FALSE(touched);
    EXPECT_EQ(value_, 0.0f);
    tween.Kill(true);  // target gone: still safe, still silent
    EXPECT_FALSE(touched);
}

TEST_F(TweenTest, KillAllEndsOnlyTheTargetsTweens) {
    auto& a = Target();
    auto& b = Target();
    auto ta = Tween::Move(a, {1, 0, 0}, 1.0f);
    auto tb = Tween::Move(b, {1, 0, 0}, 1.0f);
    // The return value is the number of tweens ended, and the tween on the other object keeps
    // running.
    EXPECT_EQ(Tween::KillAll(a.gameObject()), 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_TRUE(tb.IsActive());
}

// With the time scale at 0 the ordinary move never leaves its start, while the unscaled tween
// finishes in its five frames.
TEST_F(TweenTest, UnscaledTweenIgnoresTimeScale) {
    auto& t = Target();
    engine::Time::SetTimeScale(0.0f);
    Tween::Scale(t, 0.0f, 0.1f).SetUnscaled();
    Tween::Move(t, {9, 9, 9}, 0.1f);
    Frames(5, 0.02f);
    EXPECT_EQ(t.localScale(), Vector3::zero());
    EXPECT_EQ(t.position(), Vector3::zero());
}

TEST_F(TweenTest, IntTweenRoundsAndEndsOnTheTarget) {
    int shown = 0;
    std::vector<int> seen;
    Tween::Int([&] { return shown; },
               [&](int v) {
                   shown = v;
                   seen.push_back(v);
               },
               120, 1.0f)
        .SetUnscaled();
    Frames(50, 0.02f);
    EXPECT_EQ(shown, 120);
    // Rounding may repeat a value but must never step back; is_sorted accepts equal neighbours.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// The plain mode goes the short way, so 270 degrees is reached as -90 and 40 % of it is -36, read
// back as 324. FastBeyond360 takes the angle literally: 40 % of 360 is 144, where a shortest path
// would not turn at all.
TEST_F(TweenTest, RotationTweensTakeTheShortWayOrTheGivenAngles) {
    auto& fast = Target();
    auto& spin = Target();
    Tween::LocalRotate(fast, Vector3{0, 270, 0}, 0.1f).SetEase(Ease::Linear);
    Tween::LocalRotate(spin, Vector3{0, 360, 0}, 0.1f, engine::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    Frames(2, 0.02f);  // 40 %
    EXPECT_NEAR(fast.localEulerAngles().y, 360.0f - 36.0f, 0.01f) << "270 is -90 the short way";
    EXPECT_NEAR(spin.localEulerAngles().y, 144.0f, 0.01f);
    Frames(3, 0.02f);
    // The end is compared as a rotation, since 270 and -90 degrees are the same orientation.
    EXPECT_TRUE(engine::Quaternion::Approximately(fast.localRotation(),
                                                  engine::Quaternion::Euler(0, 270, 0)));
}

// The callback captures both handles by reference, so they are declared outside it, and `first` is
// already assigned when Frames runs it. Killing the tween that is just completing must do no harm.
// The value is still 1 after that frame, so the new tween takes no visible step in the frame that
// created it.
TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    value_ = 0.0f;
    Tween second;
    Tween first = FloatTween(1.0f, 0.04f).OnComplete([&] {
        second = FloatTween(2.0f, 0.04f).SetEase(Ease::Linear);
        first.Kill();
    });
    Frames(2, 0.02f);
    EXPECT_FLOAT_EQ(value_, 1.0f);
    Frames(2, 0.02f);
    EXPECT_FLOAT_EQ(value_, 2.0f);
    EXPECT_FALSE(second.IsActive());
}

}  // namespace
}  // namespace enginetest

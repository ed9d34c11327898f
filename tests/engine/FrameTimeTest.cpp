/*
 * Feeds frames of chosen lengths to the engine and counts FixedUpdate and Update calls to check
 * how frame time becomes fixed steps. Leftover time carries over to the next frame, long frames
 * are capped, and the time scale leaves unscaled time alone.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace enginetest {
namespace {

class FrameTimeTest : public EngineTest {
protected:
    Recorder& AddRecorder() {
        return engine::GameObject::Create("R").AddComponent<Recorder>(journal, "r");
    }
};

TEST_F(FrameTimeTest, SixtyFramesAtSixtyHertzRunFiftyFixedSteps) {
    auto& rec = AddRecorder();
    Frames(60);
    // 60 frames of 1/60 s make one second, which is 50 steps of 0.02 s.
    EXPECT_EQ(rec.fixedUpdates, 50);
    EXPECT_EQ(rec.updates, 60);
    EXPECT_EQ(engine::Time::frameCount(), 60);
    EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-4f);
}

TEST_F(FrameTimeTest, RemainderCarriesIntoTheNextFrame) {
    auto& rec = AddRecorder();
    Frames(1, 0.03f);
    EXPECT_EQ(rec.fixedUpdates, 1);
    // The 0.01 s left from the first frame plus this 0.01 s completes a second step; the 0.019 s
    // after it falls just short of a third.
    Frames(1, 0.01f);
    EXPECT_EQ(rec.fixedUpdates, 2);
    Frames(1, 0.019f);
    EXPECT_EQ(rec.fixedUpdates, 2);
}

TEST_F(FrameTimeTest, LongFrameIsCappedAtATenthOfASecond) {
    auto& rec = AddRecorder();
    Frames(1, 0.5f);
    EXPECT_EQ(rec.fixedUpdates, 5);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.5f);
    // A zero-length frame adds no time, so any of the 0.4 s cut off by the cap would show up here
    // as extra steps.
    Frames(1, 0.0f);
    EXPECT_EQ(rec.fixedUpdates, 5) << "no backlog after the cap";
}

TEST_F(FrameTimeTest, TimeScaleScalesDeltaAndFixedStepsButNotUnscaledTime) {
    auto& rec = AddRecorder();
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(rec.fixedUpdates, 0);
    EXPECT_EQ(rec.updates, 30);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.0f);
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace enginetest

/*
 * Checks how tweens started on a gui::GImage run and end as the root is updated. Each test starts
 * a tween that counts its completions, then lets it run out, drops its target or kills it. The
 * completion count and GTween::ActiveCount tell a finished tween from an abandoned one.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GImage.h"

namespace {

using guitest::GuiTest;

TEST_F(GuiTest, TweenMovesOnUnscaledTimeWhenAskedAndCompletesOnce) {
    auto image = std::make_shared<gui::GImage>();
    image->SetXY(0, 1577);
    int completions = 0;
    image->TweenMoveY(1477, 1.0f).SetIgnoreEngineTimeScale().OnComplete([&] { ++completions; });
    // Thirty steps of 1/60 s are half of the one-second tween, so y must lie strictly between both
    // ends.
    for (int i = 0; i < 30; ++i) {
        gui::GRoot::inst().Update(0.0f, 1.0f / 60);  // game time stopped
    }
    EXPECT_LT(image->y(), 1577.0f);
    EXPECT_GT(image->y(), 1477.0f);
    // Now 70/60 s have passed in all; the surplus frames would expose a second completion.
    for (int i = 0; i < 40; ++i) {
        gui::GRoot::inst().Update(0.0f, 1.0f / 60);
    }
    EXPECT_FLOAT_EQ(image->y(), 1477.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gui::GTween::ActiveCount(), 0);
}

TEST_F(GuiTest, TweenDiesSilentlyWithItsTarget) {
    auto image = std::make_shared<gui::GImage>();
    int completions = 0;
    image->TweenFade(0.0f, 0.5f).OnComplete([&] { ++completions; });
    Frames(5);
    image.reset();
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(gui::GTween::ActiveCount(), 0);

    // Here the shared pointer still holds the object, so Dispose alone has to end the tween.
    auto other = std::make_shared<gui::GImage>();
    other->TweenFade(0.0f, 0.5f).OnComplete([&] { ++completions; });
    other->Dispose();
    Frames(60);
    EXPECT_EQ(completions, 0);
}

TEST_F(GuiTest, KillWithCompleteJumpsToTheEnd) {
    auto image = std::make_shared<gui::GImage>();
    int completions = 0;
    const auto tween = image->TweenMove({10, 20}, 1.0f).OnComplete([&] { ++completions; });
    tween.Kill(true);
    EXPECT_EQ(image->xy(), (gui::Vec2{10, 20}));
    EXPECT_EQ(completions, 1);
    tween.Kill(true);  // an ended tween's handle is harmless
    EXPECT_EQ(completions, 1);
}

}  // namespace

/*
 * Plays transitions by stepping the root through fixed frames and checks when hooks, completion
 * callbacks and property changes happen. The fixture builds the component but does not put it on
 * the root; a transition started by hand runs all the same, while the automatic one waits for the
 * stage. Times are frame counts multiplied by 0.02 s, so changing a duration or label in the JSON
 * shifts the counts in the tests.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GComponent.h"
#include "gui/Transition.h"
#include "gui/Window.h"

namespace {

using guitest::GuiTest;

const char* kAnim = R"({
  "name": "Anim",
  "items": [{"name": "Pop", "type": "component", "width": 100, "height": 100,
    "children": [{"name": "star", "type": "image", "x": 0, "y": 0, "width": 10, "height": 10}],
    "transitions": [
      {"name": "come", "labels": {"complete": 0.5},
       "items": [{"time": 0, "target": "star", "property": "xy", "duration": 1,
                  "ease": "Linear", "from": [0, 0], "to": [100, 0]}]},
      {"name": "auto", "autoPlay": true,
       "items": [{"time": 0.2, "target": "star", "property": "visible", "to": false}]}
    ]}]})";

class TransitionTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddPackage(kAnim);
        pop = gui::UIPackage::CreateObject("Anim", "Pop");
        com = pop->asCom();
    }
    std::shared_ptr<gui::GObject> pop;
    gui::GComponent* com = nullptr;
};

TEST_F(TransitionTest, LabelHookFiresOnceAtItsLabelAndCompletionAtTheEnd) {
    gui::Transition* come = com->GetTransition("come");
    int hooks = 0;
    int completions = 0;
    float starAtHook = -1;
    come->SetHook("complete", [&] {
        ++hooks;
        starAtHook = com->GetChild("star")->x();
    });
    come->Play([&] { ++completions; });
    guitest::GuiTest::Frames(20, 0.02f);  // 0.4 s
    EXPECT_EQ(hooks, 0);
    guitest::GuiTest::Frames(6, 0.02f);  // 0.52 s
    EXPECT_EQ(hooks, 1);
    // The star moves 100 in 1 s, so it is near 50 at the label's 0.5 s. One frame moves it by 2,
    // and the tolerance of 2.5 covers a hook that runs a frame late.
    EXPECT_NEAR(starAtHook, 50.0f, 2.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(come->playing());
    guitest::GuiTest::Frames(30, 0.02f);  // past 1 s
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(come->playing());
    EXPECT_FLOAT_EQ(com->GetChild("star")->x(), 100.0f);
}

TEST_F(TransitionTest, StopJumpsToTheEndAndRunsTheCallbackOnlyWhenAsked) {
    gui::Transition* come = com->GetTransition("come");
    int completions = 0;
    come->Play([&] { ++completions; });
    // The first flag moves the targets to their end values; the second decides whether the
    // completion callback runs.
    come->Stop(true, false);
    EXPECT_FLOAT_EQ(com->GetChild("star")->x(), 100.0f);
    EXPECT_EQ(completions, 0);
    come->Play([&] { ++completions; });
    come->Stop(true, true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, AutoPlayStartsWhenTheOwnerComesOnStage) {
    // 0.6 s is well past the 0.2 s at which "auto" hides the star, so a transition running off
    // stage would show here.
    guitest::GuiTest::Frames(30, 0.02f);
    EXPECT_TRUE(com->GetChild("star")->visible());  // not on stage: nothing plays
    gui::GRoot::inst().AddChild(pop);
    // 11 frames make 0.22 s, just past the 0.2 s mark.
    guitest::GuiTest::Frames(11, 0.02f);
    EXPECT_FALSE(com->GetChild("star")->visible());
}

TEST_F(TransitionTest, OwnerDestroyedFromAHookEndsPlayWithoutACrash) {
    auto window = std::make_shared<gui::Window>();
    ASSERT_TRUE(gui::UIPackage::BuildInto(*window, "Anim", "Pop"));
    window->Show();
    gui::Transition* come = window->GetTransition("come");
    int completions = 0;
    // The hook destroys the window that owns the running transition, so come must not be used
    // after it. The 60 frames reach 1.2 s, beyond the normal end at 1 s, which proves that the
    // completion never comes.
    come->SetHook("complete", [&] {
        window->Dispose();
        window.reset();
    });
    come->Play([&] { ++completions; });
    guitest::GuiTest::Frames(60, 0.02f);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(completions, 0);
}

}  // namespace

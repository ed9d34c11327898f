/*
 * Plays toast messages against the real root and the shipped package, with time moved by hand in
 * frames of a sixtieth of a second. A toast is read back as a child of the root, and QueueSize
 * tells how many finished toasts wait hidden for the next Show. The root, the packages and the
 * toast queue are shared by the whole process, so they are reset before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "gui/GRoot.h"
#include "gui/GTextField.h"
#include "gui/UIPackage.h"
#include "ui/CmmTips.h"
#include "ui/FUIPackage.h"

namespace {

class CmmTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Vyx::FUIPackage::AddPackage("Common", true);  // the shipped package
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Vyx::CmmTips::Reset();
        Vyx::FUIPackage::RemoveAllPackage();
        gui::GRoot::ResetForTests();
    }
    static void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60) {
            gui::GRoot::inst().Update(0.0f, 1.0f / 60);  // unscaled time only
        }
    }
    // Counts root children of every kind, so it equals the number of toasts only while a test adds
    // nothing else to the root.
    static int Toasts() { return gui::GRoot::inst().numChildren(); }
};

TEST_F(CmmTipsTest, ToastRisesOnTopThenHidesAndWaitsForReuse) {
    ASSERT_NE(gui::UIPackage::GetByName("Common"), nullptr);
    Vyx::CmmTips::Show("hello");
    ASSERT_EQ(Toasts(), 1);
    gui::GObject* toast = gui::GRoot::inst().GetChildAt(0);
    EXPECT_EQ(toast->asCom()->GetChild("text")->text(), "hello");
    EXPECT_FLOAT_EQ(toast->x(), (1080 - toast->width()) * 0.5f);
    EXPECT_FLOAT_EQ(toast->y(), 1577.0f);
    Seconds(0.5f);
    EXPECT_LT(toast->y(), 1577.0f);
    EXPECT_GT(toast->y(), 1477.0f);
    EXPECT_TRUE(toast->visible());
    Seconds(0.6f);
    EXPECT_FALSE(toast->visible());
    EXPECT_FLOAT_EQ(toast->y(), 1577.0f);
    EXPECT_EQ(Vyx::CmmTips::QueueSize(), 1u);
}

TEST_F(CmmTipsTest, TwoToastsAtOnceMoveTogetherAndAreBothReused) {
    Vyx::CmmTips::Show("a");
    Seconds(0.2f);
    Vyx::CmmTips::Show("b");
    ASSERT_EQ(Toasts(), 2);
    const gui::GObject* first = gui::GRoot::inst().GetChildAt(0);
    const gui::GObject* second = gui::GRoot::inst().GetChildAt(1);
    Seconds(0.3f);
    EXPECT_TRUE(first->visible());
    EXPECT_TRUE(second->visible());
    // By now "a" has been rising for about 0.5 s and "b" for 0.3 s, and y grows downwards.
    EXPECT_LT(first->y(), second->y());  // the earlier one is higher up
    Seconds(1.0f);
    EXPECT_EQ(Vyx::CmmTips::QueueSize(), 2u);
    Vyx::CmmTips::Show("c");
    Vyx::CmmTips::Show("d");
    EXPECT_EQ(Toasts(), 2);  // no new component
    EXPECT_EQ(Vyx::CmmTips::QueueSize(), 0u);
}

TEST_F(CmmTipsTest, ReusedToastComesBackOnTopOfNewerWindows) {
    Vyx::CmmTips::Show("a");
    Seconds(1.1f);
    gui::GRoot::inst().AddChild(std::make_shared<gui::GComponent>());
    Vyx::CmmTips::Show("again");
    const auto& root = gui::GRoot::inst();
    // The last child is drawn on top, so reuse has to move the old toast above the component added
    // after it.
    EXPECT_EQ(root.GetChildAt(root.numChildren() - 1)->asCom()->GetChild("text")->text(), "again");
}

TEST_F(CmmTipsTest, WithoutThePackageNothingShowsAndAnErrorIsLogged) {
    Vyx::FUIPackage::RemoveAllPackage();
    engine::LogCapture log;
    Vyx::CmmTips::Show("lost");
    EXPECT_EQ(Toasts(), 0);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace

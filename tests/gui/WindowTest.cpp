#include <gtest/gtest.h>

#include <vector>

#include "GuiTestSupport.h"
#include "gui/GGraph.h"
#include "gui/Window.h"

namespace {

using guitest::GuiTest;

class JournalWindow : public gui::Window {
public:
    std::vector<std::string> journal;
    int updates = 0;

protected:
    void OnInit() override { journal.push_back("init"); }
    void OnShown() override { journal.push_back("shown"); }
    void OnHide() override { journal.push_back("hide"); }
    void OnUpdate() override { ++updates; }
};

std::shared_ptr<JournalWindow> MakeWindow(bool modal) {
    auto w = std::make_shared<JournalWindow>();
    w->SetSize(400, 400);
    w->SetModal(modal);
    return w;
}

using Journal = std::vector<std::string>;

TEST_F(GuiTest, WindowInitsOnceShowsEachTimeAndIgnoresASecondShow) {
    auto w = MakeWindow(false);
    w->Show();
    w->Show();
    EXPECT_EQ(w->journal, (Journal{"init", "shown"}));
    w->Hide();
    w->Show();
    EXPECT_EQ(w->journal, (Journal{"init", "shown", "hide", "shown"}));
    Frames(2);
    EXPECT_EQ(w->updates, 2);
    w->Dispose();
    EXPECT_EQ(w->journal.back(), "hide");
    EXPECT_FALSE(w->isShowing());
    w->Show();  // disposed windows stay away
    EXPECT_FALSE(w->isShowing());
}

TEST_F(GuiTest, ModalLayerSitsBelowTheTopModalWindow) {
    auto& root = gui::GRoot::inst();
    auto plain = MakeWindow(false);
    auto first = MakeWindow(true);
    auto second = MakeWindow(true);
    plain->Show();
    EXPECT_FALSE(root.hasModalWindow());
    first->Show();
    second->Show();
    EXPECT_EQ(root.GetChildIndex(root.modalLayer()), root.GetChildIndex(second.get()) - 1);
    EXPECT_LT(root.GetChildIndex(first.get()), root.GetChildIndex(root.modalLayer()));
    second->Hide();
    EXPECT_EQ(root.GetChildIndex(root.modalLayer()), root.GetChildIndex(first.get()) - 1);
    // The layer catches touches outside the modal window.
    EXPECT_EQ(root.HitTest({900, 1500}), root.modalLayer());
    first->Hide();
    EXPECT_FALSE(root.hasModalWindow());
}

TEST_F(GuiTest, BringToFrontReordersWithoutNotifications) {
    auto a = MakeWindow(false);
    auto b = MakeWindow(false);
    a->Show();
    b->Show();
    a->BringToFront();
    EXPECT_EQ(gui::GRoot::inst().GetChildAt(gui::GRoot::inst().numChildren() - 1), a.get());
    EXPECT_EQ(a->journal, (Journal{"init", "shown"}));
}

TEST_F(GuiTest, RootFollowsTheScreenAndWindowsBoundToItFollowToo) {
    auto& root = gui::GRoot::inst();
    auto w = MakeWindow(false);
    w->SetSize(root.width(), root.height());
    w->AddRelation(std::static_pointer_cast<gui::GObject>(root.weak_from_this().lock()),
                   gui::RelationType::Size);
    root.SetScreenSize(540, 1200);  // narrower than the design: taller root
    EXPECT_FLOAT_EQ(root.contentScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(root.width(), 1080.0f);
    EXPECT_FLOAT_EQ(root.height(), 2400.0f);
    EXPECT_FLOAT_EQ(w->height(), 2400.0f);
    root.SetSafeArea({0, 40, 540, 1100});
    EXPECT_EQ(root.safeArea(), (gui::Rect{0, 80, 1080, 2200}));
}

}  // namespace

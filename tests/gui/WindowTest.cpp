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

/// A full-screen window's children, each tied to the window by one relation kind.
const char* kTall = R"({
  "name": "Tall",
  "items": [
    {"name": "Window", "type": "component", "width": 1080, "height": 1920,
     "children": [
       {"name": "top", "type": "graph", "x": 40, "y": 70, "width": 130, "height": 130},
       {"name": "panel", "type": "graph", "x": 90, "y": 330, "width": 900, "height": 1260,
        "relations": ["middle"]},
       {"name": "button", "type": "graph", "x": 160, "y": 1620, "width": 240, "height": 240,
        "relations": ["bottom"]},
       {"name": "list", "type": "graph", "x": 110, "y": 150, "width": 860, "height": 1730,
        "relations": ["height"]}
     ]}
  ]})";

TEST_F(GuiTest, ChildrenKeepTheirPlaceToTheEdgeTheyAreTiedToWhenTheWindowGrowsTaller) {
    AddPackage(kTall);
    const auto window = gui::UIPackage::CreateObject("Tall", "Window");
    ASSERT_NE(window, nullptr);
    const gui::GComponent& com = *window->asCom();
    struct Case {
        const char* child;
        gui::Vec2 xy;
        gui::Vec2 size;
    };
    const auto expect = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const gui::GObject* child = com.GetChild(c.child);
            ASSERT_NE(child, nullptr) << c.child;
            EXPECT_EQ(child->xy(), c.xy) << c.child;
            EXPECT_EQ(child->size(), c.size) << c.child;
        }
    };
    window->SetSize(1080, 2400);
    expect({{"top", {40, 70}, {130, 130}},
            {"panel", {90, 570}, {900, 1260}},  // still centred: 570 + 630 = 1200
            {"button", {160, 2100}, {240, 240}},
            {"list", {110, 150}, {860, 2210}}});
    // Back to the design height, everything returns to where it was laid out.
    window->SetSize(1080, 1920);
    expect({{"top", {40, 70}, {130, 130}},
            {"panel", {90, 330}, {900, 1260}},
            {"button", {160, 1620}, {240, 240}},
            {"list", {110, 150}, {860, 1730}}});
}

TEST_F(GuiTest, AnUnknownRelationRefusesThePackage) {
    std::string error;
    const auto package = gui::UIPackage::LoadFromText(
        R"({"name": "Bad", "items": [{"name": "W", "type": "component", "children": [)"
        R"({"name": "a", "type": "graph", "relations": ["top-ish"]}]}]})",
        error);
    EXPECT_EQ(package, nullptr);
    EXPECT_NE(error.find("top-ish"), std::string::npos) << error;
}

}  // namespace

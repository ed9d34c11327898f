/*
 * Checks how a list stacks its items, scrolls to them at once or over time, and shares the pointer
 * between dragging and clicking. The base fixture fills a 250 high list with six items and leaves
 * the page off the root; the drag fixture adds it there, so pointer and wheel calls can reach it,
 * and records clicked item indices. The page pointer owns the tree and the list pointer only looks
 * into it.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GButton.h"
#include "gui/GList.h"

namespace {

using guitest::GuiTest;

const char* kLists = R"({
  "name": "L",
  "items": [
    {"name": "Item", "type": "button", "width": 300, "height": 100},
    {"name": "Page", "type": "component", "width": 300, "height": 1000,
     "children": [{"name": "list", "type": "list", "width": 300, "height": 250, "lineGap": 10,
                   "defaultItem": "ui://L/Item"}]}
  ]})";

class ListTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddPackage(kLists);
        page = gui::UIPackage::CreateObject("L", "Page");
        list = page->asCom()->GetChild("list")->asList();
        // Each item takes 100 plus the gap of 10, so item i starts at 110 * i. Six items and five
        // gaps make 650, which leaves 400 to scroll in a view of 250.
        for (int i = 0; i < 6; ++i) {
            list->AddItemFromPool();
        }
    }
    std::shared_ptr<gui::GObject> page;
    gui::GList* list = nullptr;
};

TEST_F(ListTest, ItemsAreStackedWithTheirGap) {
    ASSERT_EQ(list->numItems(), 6);
    EXPECT_FLOAT_EQ(list->GetChildAt(3)->y(), 330.0f);
    EXPECT_FLOAT_EQ(list->contentHeight(), 650.0f);
}

TEST_F(ListTest, ScrollToViewBringsTheItemFullyIntoView) {
    list->ScrollToView(4);
    // Item 4 spans 440..540; the view is 250 high.
    EXPECT_FLOAT_EQ(list->scrollY(), 290.0f);
    // A child's y moves with the scroll: 440 - 290 = 150, so the item's lower edge meets the
    // view's at 250.
    EXPECT_FLOAT_EQ(list->GetChildAt(4)->y() + 100.0f, 250.0f);
    // Item 1 spans 110..210, above the view that now starts at 290, so this time the item's top
    // edge is aligned and the scroll becomes 110.
    list->ScrollToView(1);
    EXPECT_FLOAT_EQ(list->scrollY(), 110.0f);
    list->ScrollToView(5);
    EXPECT_FLOAT_EQ(list->scrollY(), list->maxScrollY());
    list->ScrollToView(99);  // no such item: stays
    EXPECT_FLOAT_EQ(list->scrollY(), list->maxScrollY());
}

TEST_F(ListTest, AnimatedScrollArrivesOverTime) {
    list->ScrollToView(4, true);
    // The call only starts the movement; the position changes as frames pass.
    EXPECT_FLOAT_EQ(list->scrollY(), 0.0f);
    Frames(3);
    EXPECT_GT(list->scrollY(), 0.0f);
    EXPECT_LT(list->scrollY(), 290.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(list->scrollY(), 290.0f);
}

// The list sits at the root's top left: 300 x 250, items 100 high with a gap of 10.
class ListDragTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        gui::GRoot::inst().AddChild(page);
        for (int i = 0; i < list->numItems(); ++i) {
            list->GetChildAt(i)->onClick().Add([this, i] { clicked.push_back(i); });
        }
    }
    static void Drag(gui::Vec2 from, std::initializer_list<gui::Vec2> path) {
        auto& root = gui::GRoot::inst();
        root.PointerDown(from);
        for (const auto& p : path) {
            root.PointerMove(p);
        }
        // The release happens at the last point of the path, or at the press point when the path
        // is empty.
        root.PointerUp(path.size() > 0 ? *(path.end() - 1) : from);
    }
    std::vector<int> clicked;
};

TEST_F(ListDragTest, FingerDragScrollsTheListAndClicksNothing) {
    Drag({150, 200}, {{150, 180}, {150, 120}});
    EXPECT_FLOAT_EQ(list->scrollY(), 80.0f);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(list->GetChildAt(1)->asButton()->pressed());
    // A drag of 200 down from a scroll of 80 would give -120, which is held at 0.
    Drag({150, 200}, {{150, 400}});  // back past the top stops there
    EXPECT_FLOAT_EQ(list->scrollY(), 0.0f);
    Drag({150, 240}, {{150, 200}, {150, -2000}});
    EXPECT_FLOAT_EQ(list->scrollY(), list->maxScrollY());
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ListDragTest, ATrembleBelowTheThresholdStillClicks) {
    const float tremble = gui::GRoot::kDragThreshold - 1.0f;
    Drag({150, 150}, {{150, 150 - tremble}});
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_FLOAT_EQ(list->scrollY(), 0.0f);
}

TEST_F(ListDragTest, ADragStopsAnAnimatedScrollAndSurvivesTheListGoing) {
    list->ScrollToView(5, true);
    auto& root = gui::GRoot::inst();
    // No frame has run since the scroll was started, so the drag begins at 0 and moving up from 50
    // to 10 gives 40.
    root.PointerDown({150, 50});
    root.PointerMove({150, 10});
    Frames(30);  // the tween would have ended at the bottom
    EXPECT_FLOAT_EQ(list->scrollY(), 40.0f);
    // The page leaves in the middle of the gesture, so the root has to take the remaining move and
    // release without its list. The raw pointer is cleared because the page may take the list with
    // it.
    page->RemoveFromParent();
    page.reset();
    list = nullptr;
    root.PointerMove({150, 0});
    root.PointerUp({150, 0});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ListDragTest, TheWheelScrollsTheListUnderThePointerOnly) {
    gui::GRoot::inst().Wheel({150, 50}, 120.0f);
    EXPECT_FLOAT_EQ(list->scrollY(), 120.0f);
    // x 700 is right of the 300 wide list, so the scroll stays where it was.
    gui::GRoot::inst().Wheel({700, 100}, 120.0f);
    EXPECT_FLOAT_EQ(list->scrollY(), 120.0f);
}

TEST_F(ListTest, UnknownItemUrlAddsNothing) {
    EXPECT_EQ(list->AddItemFromPool("ui://L/Missing"), nullptr);
    EXPECT_EQ(list->numItems(), 6);
}

}  // namespace

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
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
    EXPECT_FLOAT_EQ(list->GetChildAt(4)->y() + 100.0f, 250.0f);
    list->ScrollToView(1);
    EXPECT_FLOAT_EQ(list->scrollY(), 110.0f);
    list->ScrollToView(5);
    EXPECT_FLOAT_EQ(list->scrollY(), list->maxScrollY());
    list->ScrollToView(99);  // no such item: stays
    EXPECT_FLOAT_EQ(list->scrollY(), list->maxScrollY());
}

TEST_F(ListTest, AnimatedScrollArrivesOverTime) {
    list->ScrollToView(4, true);
    EXPECT_FLOAT_EQ(list->scrollY(), 0.0f);
    Frames(3);
    EXPECT_GT(list->scrollY(), 0.0f);
    EXPECT_LT(list->scrollY(), 290.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(list->scrollY(), 290.0f);
}

TEST_F(ListTest, UnknownItemUrlAddsNothing) {
    EXPECT_EQ(list->AddItemFromPool("ui://L/Missing"), nullptr);
    EXPECT_EQ(list->numItems(), 6);
}

}  // namespace

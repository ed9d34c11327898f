/*
 * Drives a controller through its pages and reads back what its gears did to the children, then
 * counts change events to see which selections raise one. The fixture builds a single component
 * from JSON for each test. It keeps the owning pointer in box, while com and ctl are raw pointers
 * into that same object and are good only as long as box holds it. Tests act through ctl and look
 * the children up by name.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/Controller.h"
#include "gui/GComponent.h"

namespace {

using guitest::GuiTest;

// The xy, alpha and color gears list a value for "off" alone. On page "on" the child's own value
// has to return, so the knob goes from 5,6 to 50,6 and back to 5,6.
const char* kSwitch = R"({
  "name": "Sw",
  "items": [{"name": "Box", "type": "component",
    "controllers": [{"name": "switch", "pages": ["on", "off"]}],
    "children": [
      {"name": "knob", "type": "graph", "shape": "rect", "x": 5, "y": 6, "width": 10, "height": 10,
       "gears": [{"controller": "switch", "type": "xy", "values": {"off": [50, 6]}},
                 {"controller": "switch", "type": "alpha", "values": {"off": 0.5}}]},
      {"name": "label", "type": "text", "text": "start",
       "gears": [{"controller": "switch", "type": "text", "values": {"on": "ON", "off": "OFF"}},
                 {"controller": "switch", "type": "color", "values": {"off": "#ff0000"}}]},
      {"name": "lamp", "type": "image",
       "gears": [{"controller": "switch", "type": "display", "pages": ["on"]}]}
    ]}]})";

class ControllerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddPackage(kSwitch);
        box = gui::UIPackage::CreateObject("Sw", "Box");
        com = box->asCom();
        ctl = com->GetController("switch");
    }
    std::shared_ptr<gui::GObject> box;
    gui::GComponent* com = nullptr;
    gui::Controller* ctl = nullptr;
};

TEST_F(ControllerTest, PagesDriveTheGearsAndBackToTheOriginalValues) {
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ctl->selectedPage(), "on");
    EXPECT_EQ(com->GetChild("label")->text(), "ON");
    EXPECT_TRUE(com->GetChild("lamp")->internalVisible());

    ctl->SetSelectedPage("off");
    EXPECT_EQ(ctl->selectedIndex(), 1);
    EXPECT_EQ(ctl->previousIndex(), 0);
    EXPECT_EQ(com->GetChild("knob")->xy(), (gui::Vec2{50, 6}));
    EXPECT_FLOAT_EQ(com->GetChild("knob")->alpha(), 0.5f);
    EXPECT_EQ(com->GetChild("label")->text(), "OFF");
    EXPECT_EQ(com->GetChild("label")->color(), (gui::Color{1, 0, 0, 1}));
    EXPECT_FALSE(com->GetChild("lamp")->internalVisible());
    EXPECT_TRUE(com->GetChild("lamp")->visible());  // the gear hides, the own flag stays

    ctl->SetSelectedIndex(0);
    EXPECT_EQ(com->GetChild("knob")->xy(), (gui::Vec2{5, 6}));
    EXPECT_FLOAT_EQ(com->GetChild("knob")->alpha(), 1.0f);
}

TEST_F(ControllerTest, ChangeEventOnlyForARealChange) {
    int changes = 0;
    ctl->onChanged().Add([&] { ++changes; });
    ctl->SetSelectedPage("on");  // already selected
    EXPECT_EQ(changes, 0);
    ctl->SetSelectedPage("off");
    EXPECT_EQ(changes, 1);
    // An unknown page name and an index past the two pages are both ignored: the selection stays
    // on "off" and the count stays at 1.
    ctl->SetSelectedPage("nowhere");
    ctl->SetSelectedIndex(7);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ctl->selectedPage(), "off");
}

TEST_F(ControllerTest, HandlerThatResetsThePageRaisesNoSecondRound) {
    // The settings window's pattern: a change handler puts the stored page back.
    int changes = 0;
    // Selecting "off" counts 1. The handler's return to "on" is a real change too and counts 2.
    // Asking for "on" once more then changes nothing, which ends the chain.
    ctl->onChanged().Add([&] {
        ++changes;
        ctl->SetSelectedPage("on");
    });
    ctl->SetSelectedPage("off");
    EXPECT_EQ(ctl->selectedPage(), "on");
    EXPECT_EQ(changes, 2);
}

}  // namespace

/*
 * Probes which element lies under a point and how presses, moves and releases turn into clicks,
 * sounds and toggles. Each test starts with the Main screen built into a shown window, then sends
 * pointer calls to the shared root and checks the root's answers or the state of the buttons.
 * IsOverUI and HitTest answer for the elements as they stand at the call, while IsPointerOverUI
 * answers for the pointer's last press. The coordinates in the tests depend on the rectangles in
 * the JSON, so moving an element there means checking every probe point.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GGraph.h"
#include "gui/Window.h"

namespace {

using guitest::GuiTest;

// The title inside "btn" covers the whole button, which makes it the deepest element hit there.
// "Board" and "Popup" are separate items that tests add on top of Main when they need them.
const char* kScreens = R"({
  "name": "S",
  "items": [
    {"name": "Main", "type": "component", "width": 1080, "height": 1920,
     "children": [
       {"name": "btn", "type": "button", "x": 0, "y": 0, "width": 200, "height": 100,
        "sound": "Sound/click",
        "children": [{"name": "title", "type": "text", "text": "Go", "width": 200, "height": 100}]},
       {"name": "toggle", "type": "button", "mode": "check", "x": 300, "y": 0, "width": 100,
        "height": 100},
       {"name": "hidden", "type": "image", "x": 0, "y": 500, "width": 100, "height": 100,
        "visible": false},
       {"name": "inert", "type": "image", "x": 0, "y": 700, "width": 100, "height": 100,
        "touchable": false},
       {"name": "group", "type": "component", "x": 0, "y": 900, "width": 500, "height": 500,
        "touchable": false,
        "children": [{"name": "inner", "type": "image", "width": 100, "height": 100}]},
       {"name": "emptyText", "type": "text", "x": 0, "y": 1500, "width": 100, "height": 100}
     ]},
    {"name": "Popup", "type": "component", "width": 1080, "height": 1920,
     "children": [{"name": "bg", "type": "graph", "shape": "rect", "width": 1080, "height": 1920,
                   "color": "#00000080"}]},
    {"name": "Board", "type": "component", "opaque": true, "x": 600, "y": 600, "width": 200,
     "height": 200}
  ]})";

class HitTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddPackage(kScreens);
        main = std::make_shared<gui::Window>();
        ASSERT_TRUE(gui::UIPackage::BuildInto(*main, "S", "Main"));
        main->Show();
    }
    gui::GRoot& root() { return gui::GRoot::inst(); }
    std::shared_ptr<gui::Window> main;
};

TEST_F(HitTest, EmptyAreasOfAFullScreenWindowLetTouchesThrough) {
    // The group spans 0..500 x 900..1400, so x 540 lies just right of it and only the bare window
    // is left under the point.
    EXPECT_FALSE(root().IsOverUI({540, 1200}));
    EXPECT_EQ(root().HitTest({100, 50}), main->GetChildByPath("btn/title"));
    EXPECT_TRUE(root().IsOverUI({100, 50}));
}

// The game reads the pointer after the UI handled it: a click that closed its window must
// still count as a touch of the UI, or the lane under the button would take it too.
TEST_F(HitTest, AClickThatClosesItsWindowStillHadThePointer) {
    auto* button = main->GetChild("btn")->asButton();
    ASSERT_NE(button, nullptr);
    button->onClick().Add([this] { main->Hide(); });
    root().PointerDown({100, 50});
    root().PointerUp({100, 50});
    ASSERT_FALSE(root().IsOverUI({100, 50})) << "the window is gone";
    // The tree no longer has anything at this point, yet the answer is still yes because the press
    // began on the button.
    EXPECT_TRUE(root().IsPointerOverUI());

    // A new press over an empty area replaces the remembered answer, so the earlier click does not
    // linger.
    root().PointerDown({540, 1200});
    EXPECT_FALSE(root().IsPointerOverUI());
}

TEST_F(HitTest, HiddenUntouchableAndEmptyElementsCatchNothing) {
    EXPECT_FALSE(root().IsOverUI({50, 550}));   // hidden
    EXPECT_FALSE(root().IsOverUI({50, 750}));   // untouchable
    EXPECT_FALSE(root().IsOverUI({50, 950}));   // inside an untouchable component
    EXPECT_FALSE(root().IsOverUI({50, 1550}));  // a text field with no text
    main->GetChild("hidden")->SetVisible(true);
    EXPECT_TRUE(root().IsOverUI({50, 550}));
}

TEST_F(HitTest, OpaqueComponentsAndFullScreenBackgroundsCatchEverything) {
    auto board = gui::UIPackage::CreateObject("S", "Board");
    main->AddChild(board);
    // Board has no children; its opaque flag alone makes its own area 600..800 x 600..800 catch
    // the point.
    EXPECT_EQ(root().HitTest({700, 700}), board.get());
    auto popup = std::make_shared<gui::Window>();
    ASSERT_TRUE(gui::UIPackage::BuildInto(*popup, "S", "Popup"));
    popup->Show();
    EXPECT_EQ(root().HitTest({540, 1200}), popup->GetChild("bg"));
    // The popup was shown after Main and lies above it, so its background takes the point that
    // would otherwise reach the button's title.
    EXPECT_EQ(root().HitTest({100, 50}), popup->GetChild("bg"));
}

TEST_F(HitTest, ButtonClicksOnlyWhenReleasedOverItAndPlaysItsSoundAtTheGlobalVolume) {
    std::vector<std::pair<std::string, float>> sounds;
    gui::UIConfig::SetSoundPlayer(
        [&](const std::string& s, float v) { sounds.emplace_back(s, v); });
    gui::UIConfig::SetSoundVolume(0.5f);
    auto* btn = main->GetChild("btn")->asButton();
    int clicks = 0;
    gui::GObject* initiator = nullptr;
    btn->onClick().Add([&](gui::EventContext& c) {
        ++clicks;
        initiator = c.initiator;
    });
    root().PointerDown({100, 50});
    EXPECT_TRUE(btn->pressed());
    EXPECT_EQ(btn->GetController("button")->selectedPage(), "down");
    // The point is outside the button's 0..200 x 0..100 area, so the pressed state clears before
    // the release, and that release is no click.
    root().PointerMove({600, 1200});
    EXPECT_FALSE(btn->pressed());
    root().PointerUp({600, 1200});
    EXPECT_EQ(clicks, 0);
    Tap({100, 50});
    EXPECT_EQ(clicks, 1);
    // The handler sits on the button, but the initiator is the innermost element that was hit.
    EXPECT_EQ(initiator, btn->GetChild("title"));
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], (std::pair<std::string, float>{"Sound/click", 0.5f}));
    // At volume 0 the click still counts, but the player is not called, so the list keeps its
    // single entry.
    gui::UIConfig::SetSoundVolume(0.0f);
    Tap({100, 50});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(HitTest, DisabledButtonsAndToggles) {
    auto* btn = main->GetChild("btn")->asButton();
    int clicks = 0;
    btn->onClick().Add([&] { ++clicks; });
    btn->SetEnabled(false);
    Tap({100, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(btn->grayed());
    auto* toggle = main->GetChild("toggle")->asButton();
    int changes = 0;
    toggle->onChanged().Add([&] { ++changes; });
    // In check mode each tap flips the selection and raises one change. The button stays on its
    // "down" page after the release because it is now selected; the second tap clears it, making
    // two changes.
    Tap({350, 50});
    EXPECT_TRUE(toggle->selected());
    EXPECT_EQ(toggle->GetController("button")->selectedPage(), "down");
    Tap({350, 50});
    EXPECT_FALSE(toggle->selected());
    EXPECT_EQ(changes, 2);
}

TEST_F(HitTest, AClickHandlerThatDisposesItsWindowIsSafe) {
    auto* btn = main->GetChild("btn")->asButton();
    // The window goes while its own button is still delivering the click. Capturing by reference
    // lets the handler empty the fixture's pointer. Nothing reads btn after the tap, since it may
    // be gone with its window.
    btn->onClick().Add([&] {
        main->Dispose();
        main.reset();
    });
    Tap({100, 50});
    EXPECT_EQ(main, nullptr);
    EXPECT_FALSE(root().IsOverUI({100, 50}));
}

TEST_F(HitTest, ScaledAndRotatedElementsAreHitWhereTheyAreDrawn) {
    auto* btn = main->GetChild("btn")->asButton();
    // With the pivot in the middle, scaling grows the button evenly around (100, 50): 200 x 100
    // becomes 400 x 200. The point (250, 120) is inside only because of the scale.
    btn->SetPivot(0.5f, 0.5f);
    btn->SetScale(2.0f, 2.0f);  // now spans -100..300 x -50..150
    EXPECT_TRUE(root().IsOverUI({250, 120}));
    btn->SetScale(1.0f, 1.0f);
    btn->SetRotation(90.0f);  // a 100 x 200 upright box centred on (100, 50)
    // The turned box spans 50..150 x -50..150. It gains (100, 140), which the unturned button
    // would miss, and loses (190, 50), which the unturned one would catch.
    EXPECT_TRUE(root().IsOverUI({100, 140}));
    EXPECT_FALSE(root().IsOverUI({190, 50}));
}

}  // namespace

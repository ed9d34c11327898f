/*
 * Loads packages from JSON text and from files, builds objects out of them and checks both the
 * results and the messages for input that is refused. Loading reports a fault through the error
 * string and a null result, while building an object or adding a missing file answers null and
 * writes to the log. Most tests use the plain GuiTest fixture and register their own package
 * first, because the fixture clears all packages around each test. The broken packages run through
 * one parameterized test that takes its cases from a table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GuiTestSupport.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GTextField.h"
#include "gui/Transition.h"
#include "gui/UIConfig.h"

namespace {

using guitest::GuiTest;

// "row" takes its content from the item "Row" and overrides its title, while "your" holds its
// children inline. "state" starts on "b", its second page, so the build has to honour the selected
// page for "hint" to be visible.
const char* kShop = R"({
  "name": "Shop",
  "items": [
    {"name": "Row", "type": "button", "width": 200, "height": 50,
     "children": [{"name": "title", "type": "text", "width": 200, "height": 50}]},
    {"name": "Panel", "type": "component", "width": 1080, "height": 1920,
     "controllers": [{"name": "state", "pages": ["a", "b"], "selected": "b"}],
     "children": [
       {"name": "your", "type": "component", "width": 300, "height": 100,
        "children": [{"name": "score", "type": "text", "text": "0"}]},
       {"name": "row", "src": "Row", "x": 10, "y": 20, "title": "Buy"},
       {"name": "hint", "type": "text", "text": "b only",
        "gears": [{"controller": "state", "type": "display", "pages": ["b"]}]}
     ],
     "transitions": [{"name": "in", "items": [{"target": "your", "property": "alpha", "to": 1}]}]}
  ]})";

TEST_F(GuiTest, PackageBuildsChildrenSourcesControllersAndTransitions) {
    AddPackage(kShop);
    const auto panel = gui::UIPackage::CreateObject("Shop", "Panel");
    ASSERT_NE(panel, nullptr);
    const gui::GComponent* com = panel->asCom();
    ASSERT_NE(com, nullptr);
    // These checks are assertions because the lines after them use the pointers; a null has to end
    // the test here and not crash it.
    ASSERT_NE(com->GetChildByPath("your/score"), nullptr);
    EXPECT_EQ(com->GetChildByPath("your/score")->text(), "0");
    gui::GButton* row = com->GetChild("row")->asButton();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->title(), "Buy");
    // The title given on the "row" child has to reach the text element named "title" inside the
    // button, not just the button's own property.
    EXPECT_EQ(row->GetChild("title")->text(), "Buy");
    EXPECT_EQ(row->xy(), (gui::Vec2{10, 20}));
    // Row declares no controllers in the JSON, so this one comes from being a button.
    EXPECT_NE(row->GetController("button"), nullptr);
    EXPECT_EQ(com->GetController("state")->selectedPage(), "b");
    EXPECT_TRUE(com->GetChild("hint")->internalVisible());
    EXPECT_NE(com->GetTransition("in"), nullptr);
    EXPECT_NE(gui::UIPackage::CreateObjectFromURL("ui://Shop/Row"), nullptr);
}

TEST_F(GuiTest, PathLookupStopsAtMissingStepsAndAtNonComponents) {
    AddPackage(kShop);
    const auto panel = gui::UIPackage::CreateObject("Shop", "Panel");
    const gui::GComponent* com = panel->asCom();
    // The path can fail at its last step, at its first step, or at a step that exists but cannot
    // have children.
    EXPECT_EQ(com->GetChildByPath("your/nothing"), nullptr);
    EXPECT_EQ(com->GetChildByPath("nothing/score"), nullptr);
    EXPECT_EQ(com->GetChildByPath("hint/score"), nullptr);  // "hint" is a text field
}

TEST_F(GuiTest, MissingItemsAndBadUrlsAnswerNullWithAnError) {
    AddPackage(kShop);
    engine::LogCapture log;
    // Three different failures: an unknown item in a loaded package, a URL that names no item, and
    // a URL whose package is not loaded. Each has to log exactly one error, which gives the 3
    // below.
    EXPECT_EQ(gui::UIPackage::CreateObject("Shop", "Nope"), nullptr);
    EXPECT_EQ(gui::UIPackage::CreateObjectFromURL("ui://Shop"), nullptr);
    EXPECT_EQ(gui::UIPackage::CreateObjectFromURL("ui://Other/Row"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST_F(GuiTest, AFontSizeBeyondTheIntRangeIsRefusedWhenTheItemIsBuilt) {
    // 3.8e24 is a valid JSON number but far above the largest 32-bit int, about 2.1e9. The package
    // itself loads; the range is checked when the item is built, so the refusal appears in the log
    // and not in a load error.
    AddPackage(R"({"name":"Big","items":[{"name":"I","type":"text","fontSize":3.8e24}]})");
    engine::LogCapture log;
    EXPECT_EQ(gui::UIPackage::CreateObject("Big", "I"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "UI item could not be built: UI package 'Big', item 'I': 'fontSize' is "
                        "out of range"));
}

// Texts named by a table row come from the game's text source, page by page for text gears;
// without a source or a row the package's own text stays.
TEST_F(GuiTest, TextIdsShowTheSourcesTextsAndFallBackToThePackages) {
    AddPackage(R"({"name":"Words","items":[{"name":"W","type":"component",
        "controllers":[{"name":"kind","pages":["bomb","magnet"]}],
        "children":[{"name":"t","type":"text","text":"Free bomb","textId":7,
          "gears":[{"controller":"kind","type":"text",
                    "values":{"magnet":{"text":"Free magnet","textId":8}}}]}]}]})");
    const auto english = gui::UIPackage::CreateObject("Words", "W");
    ASSERT_NE(english, nullptr);
    gui::GComponent* w = english->asCom();
    EXPECT_EQ(w->GetChild("t")->textId(), 7);
    // The gear's value for "magnet" carries a text and an id of its own, while "bomb" has no entry
    // and falls back on the child's own text and id 7.
    w->GetController("kind")->SetSelectedPage("magnet");
    EXPECT_EQ(w->GetChild("t")->text(), "Free magnet") << "no source: the package's text";

    // The source is installed while "magnet" is already showing. Going to "bomb" and back makes
    // both texts be looked up again with the source in place.
    gui::UIConfig::SetTextSource([](int id) { return id == 8 ? "免费磁铁" : ""; });
    w->GetController("kind")->SetSelectedPage("bomb");
    EXPECT_EQ(w->GetChild("t")->text(), "Free bomb") << "row 7 missing: the package's text";
    w->GetController("kind")->SetSelectedPage("magnet");
    EXPECT_EQ(w->GetChild("t")->text(), "免费磁铁");
    // The source has no row for id 0, so the text passed as the second argument comes back.
    EXPECT_EQ(gui::UIConfig::LocalText(0, "plain"), "plain");
}

// One refused package. The label becomes the last part of the test's name, so it has to be unique
// in the table and made of characters that GoogleTest accepts there.
struct BrokenCase {
    const char* label;
    const char* text;
    const char* fault;  // part of the error
};

class BrokenPackageTest : public GuiTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPackageTest, IsRefusedWithItsFault) {
    std::string error;
    // A refusal needs both signs: a null result and an error that contains the expected part.
    // Comparing only a part leaves the rest of the wording free to change.
    EXPECT_EQ(gui::UIPackage::LoadFromText(GetParam().text, error), nullptr);
    EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
}

// Each text should hold one fault only, or an earlier check could refuse it with another message.
// In DuplicateChild, for example, both children have known types and share just the name "c". To
// add a case, give it a new label and the part of the error that tells its fault from the others.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenPackageTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"name\": ", "UI package"},
        BrokenCase{"NoName", "[1, 2]", "must be an object with a \"name\""},
        BrokenCase{"UnknownItemType", R"({"name":"P","items":[{"name":"I","type":"blob"}]})",
                   "UI package 'P', item 'I': unknown type 'blob'"},
        BrokenCase{"UnknownChildType",
                   R"({"name":"P","items":[{"name":"I","type":"component",
                       "children":[{"name":"c","type":"blob"}]}]})",
                   "item 'I': child 'c' has unknown type 'blob'"},
        BrokenCase{"DuplicateChild",
                   R"({"name":"P","items":[{"name":"I","type":"component",
                       "children":[{"name":"c","type":"text"},{"name":"c","type":"graph"}]}]})",
                   "item 'I': duplicate child name 'c'"},
        BrokenCase{"GearMissingController",
                   R"({"name":"P","items":[{"name":"I","type":"component",
                       "children":[{"name":"c","type":"text",
                       "gears":[{"controller":"k","type":"display","pages":["a"]}]}]}]})",
                   "item 'I': a gear names the missing controller 'k'"},
        BrokenCase{"GearMissingPage",
                   R"({"name":"P","items":[{"name":"I","type":"component",
                       "controllers":[{"name":"k","pages":["a"]}],
                       "children":[{"name":"c","type":"text",
                       "gears":[{"controller":"k","type":"xy","values":{"z":[1,2]}}]}]}]})",
                   "names the missing page 'z' of controller 'k'"},
        BrokenCase{"TransitionMissingTarget",
                   R"({"name":"P","items":[{"name":"I","type":"component",
                       "transitions":[{"name":"t","items":[{"target":"ghost"}]}]}]})",
                   "item 'I': transition 't' names the missing target 'ghost'"},
        BrokenCase{"ItemContainsItself",
                   R"({"name":"P","items":[{"name":"I","type":"component",
                       "children":[{"name":"c","src":"I"}]}]})",
                   "contains itself"},
        BrokenCase{"MissingSource",
                   R"({"name":"P","items":[{"name":"I","type":"component",
                       "children":[{"name":"c","src":"Gone"}]}]})",
                   "child source 'Gone' names no item"},
        BrokenCase{"WrongValueType",
                   R"({"name":"P","items":[{"name":"I","type":"text","x":"left"}]})",
                   "item 'I': 'x' must be a number"},
        BrokenCase{"BadColour",
                   R"({"name":"P","items":[{"name":"I","type":"text","color":"red"}]})",
                   "'color' must be a colour"},
        BrokenCase{
            "DuplicateItem",
            R"({"name":"P","items":[{"name":"I","type":"text"},{"name":"I","type":"text"}]})",
            "item name 'I' is empty or used twice"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GuiTest, DeeplyNestedFileIsRefusedNotOverflowingTheStack) {
    // The brackets are balanced, so the depth of 100000 is what gets this text refused. A reader
    // that calls itself for each level without a limit would use up the stack here.
    const std::string text =
        R"({"name":"P","items":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    EXPECT_EQ(gui::UIPackage::LoadFromText(text, error), nullptr);
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST_F(GuiTest, MissingPackageFileIsLoggedAndLeavesOthersLoaded) {
    AddPackage(kShop);
    engine::LogCapture log;
    // The class is named in full because the fixture's own AddPackage takes JSON text. This one
    // takes a package name and looks for its file.
    EXPECT_EQ(gui::UIPackage::AddPackage("NoSuchPackage"), nullptr);
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error, "UI package 'NoSuchPackage'"));
    EXPECT_NE(gui::UIPackage::GetByName("Shop"), nullptr);
}

// A pop-up's package goes when the window closes and comes back when it opens again.
TEST_F(GuiTest, APackageAddedAgainIsReadAgainOnlyWhenItsFileChanged) {
    // The resource root is shared by the whole process. The destructor puts the old one back on
    // every way out, including the early return of a failed ASSERT, so later tests do not read
    // from the temporary folder.
    struct RootBack {
        std::filesystem::path previous = engine::Resources::Root();
        ~RootBack() { engine::Resources::SetRoot(previous); }
    } rootBack;
    const auto root = std::filesystem::path(testing::TempDir()) / "package-again";
    std::filesystem::create_directories(root / "FGUI");
    engine::Resources::SetRoot(root);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the next AddPackage reads it. Opening it again replaces the old content.
    const auto write = [&root](const char* item) {
        std::ofstream(root / "FGUI" / "Again.json")
            << R"({"name": "Again", "items": [{"name": ")" << item
            << R"(", "type": "component", "width": 10, "height": 10}]})";
    };
    write("First");
    ASSERT_NE(gui::UIPackage::AddPackage("Again"), nullptr);
    gui::UIPackage::RemovePackage("Again");
    EXPECT_EQ(gui::UIPackage::GetByName("Again"), nullptr);
    // The file has not changed since the first load, and the package has to come back whole: its
    // item can still be built.
    ASSERT_NE(gui::UIPackage::AddPackage("Again"), nullptr);
    EXPECT_NE(gui::UIPackage::CreateObject("Again", "First"), nullptr);

    gui::UIPackage::RemovePackage("Again");
    // "Second" is one letter longer than "First", so the two files differ in size even if both
    // writes get the same timestamp.
    write("Second");
    const gui::UIPackage* second = gui::UIPackage::AddPackage("Again");
    ASSERT_NE(second, nullptr);
    // Both checks are needed: the new item has to be there and the old one gone, which shows that
    // nothing of the earlier load was kept.
    EXPECT_TRUE(second->HasItem("Second"));
    EXPECT_FALSE(second->HasItem("First"));
}

}  // namespace

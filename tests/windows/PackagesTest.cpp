/*
 * Checks the UI packages themselves, without opening a window through the game: each name in a
 * table must exist in its package and have the expected kind. Cases supplies the table, and one
 * test loads each package, builds the component and looks up its children, controller pages and
 * transitions. Two more tests check facts that other code relies on, the first state of the tick
 * box and the places of two hints. Packages and the GUI root are global state, so the fixture
 * clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GGraph.h"
#include "gui/GProgressBar.h"
#include "gui/GRoot.h"
#include "gui/GTextField.h"
#include "gui/Transition.h"
#include "gui/UIPackage.h"
#include "ui/FGUIExt.h"
#include "ui/FUIPackage.h"

namespace windowstest {
namespace {

// What an element must be usable as; IsKind turns each value into the matching cast.
enum class Kind { Button, Text, Component, Graph, Progress };

// An element to be found, with its path from the window's root, steps parted by slashes.
struct Child {
    std::string path;
    Kind kind;
};

struct Controlled {
    std::string owner;  // path of the component holding it; empty for the window
    std::string controller;
    std::vector<std::string> pages;
};

// The names expected of one component. A package may appear in several cases, as Loading does with
// its two windows.
struct PackageCase {
    std::string package;
    std::string component;
    std::vector<Child> children;
    std::vector<Controlled> controllers;
    std::vector<std::string> transitions;
};

// An element has the kind if the matching cast does not return null. Component is a broad check:
// the tick box is listed as a Button and is also fetched as a gui::GComponent further down.
bool IsKind(gui::GObject* object, Kind kind) {
    switch (kind) {
        case Kind::Button:
            return object->asButton() != nullptr;
        case Kind::Text:
            return object->asTextField() != nullptr;
        case Kind::Component:
            return object->asCom() != nullptr;
        case Kind::Graph:
            return object->asGraph() != nullptr;
        case Kind::Progress:
            return object->asProgress() != nullptr;
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return false;
}

const std::vector<PackageCase>& Cases() {
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // run.
    static const std::vector<PackageCase> cases = {
        {"Main",
         "MainWindow",
         {{"btnSetting", Kind::Button},
          {"btnSkin", Kind::Button},
          {"btnTest", Kind::Button},
          {"ScoreInfo", Kind::Component},
          {"ScoreInfo/score", Kind::Text},
          {"ScoreInfo/bestScore", Kind::Text},
          {"OperateTips", Kind::Text},
          {"Bomb", Kind::Component},
          {"Bomb/btn_icon", Kind::Button},
          {"Bomb/btn_icon/title", Kind::Text},
          {"Bomb/btn_add", Kind::Button},
          {"Magent", Kind::Component},
          {"Magent/btn_icon", Kind::Button},
          {"Magent/btn_icon/title", Kind::Text},
          {"Magent/btn_add", Kind::Button}},
         {{"ScoreInfo", "best", {"yes", "no"}}},
         {"add_bomb", "add_magent"}},
        {"GameOver",
         "GameOverWindow",
         {{"your/title", Kind::Text},
          {"your/score", Kind::Text},
          {"best/title", Kind::Text},
          {"best/score", Kind::Text},
          {"btnContinue", Kind::Button},
          {"btnContinue/title", Kind::Text},
          {"btnNoThanks", Kind::Button},
          {"btnNoThanks/title", Kind::Text},
          {"fxRoot", Kind::Graph}},
         {},
         {}},
        {"Loading",
         "loadingWindow",
         {{"mTextBtnNode", Kind::Component},
          {"mTextBtnNode/m_btn", Kind::Button},
          {"mTextBtnNode/policyBtn", Kind::Button},
          {"mTextBtnNode/termsBtn", Kind::Button},
          {"m_proBar", Kind::Progress}},
         {{"", "platform", {"ios", "android"}},
          {"", "isFirstOpen", {"yes", "no"}},
          {"mTextBtnNode", "tab", {"yes", "no"}},
          {"mTextBtnNode/m_btn", "state", {"ok", "no"}}},
         {}},
        {"Loading",
         "loadingTipWindow",
         {{"text_note/policyBtn", Kind::Button},
          {"text_note/termsBtn", Kind::Button},
          {"m_btnYes", Kind::Button},
          {"m_btnNo", Kind::Button},
          {"m_btnClose", Kind::Button}},
         {},
         {}},
    };
    return cases;
}

class PackagesTest : public ::testing::Test {
protected:
    // Clearing beforehand as well keeps packages left by earlier tests in the same program from
    // hiding a missing name.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        // Both levels are emptied, the game's own package register and the GUI library's. If one
        // were left, it could disagree with the other about what is loaded.
        Vyx::FUIPackage::RemoveAllPackage();
        gui::UIPackage::RemoveAllPackages();
        gui::GRoot::ResetForTests();
    }
};

TEST_F(PackagesTest, EveryNameTheWindowsUseIsInTheirPackage) {
    for (const PackageCase& c : Cases()) {
        SCOPED_TRACE(c.package + "/" + c.component);
        // Created before the package is loaded and renewed for each case, so errors from loading,
        // building and every lookup count, and count for the right case.
        engine::LogCapture log;
        Vyx::FUIPackage::AddPackage(c.package, true);
        const auto made = gui::UIPackage::CreateObject(c.package, c.component);
        ASSERT_NE(made, nullptr);
        gui::GComponent* window = made->asCom();
        // Asserts guard pointers that are used right after. A failed one ends the whole test, so
        // the remaining cases do not run, whereas a failed EXPECT lets them go on.
        ASSERT_NE(window, nullptr);
        // The size the layouts are drawn for; the hint test below starts from the same height.
        EXPECT_EQ(window->width(), 1080);
        EXPECT_EQ(window->height(), 1920);
        for (const Child& child : c.children) {
            gui::GObject* found = Vyx::FGUIExt::GetComponet(window, child.path);
            ASSERT_NE(found, nullptr) << child.path;
            EXPECT_TRUE(IsKind(found, child.kind)) << child.path;
        }
        for (const Controlled& ctl : c.controllers) {
            // An empty owner means the window itself, as for "platform". For "state" the owner is
            // "mTextBtnNode/m_btn", looked up like any child.
            auto* owner = ctl.owner.empty()
                              ? window
                              : Vyx::FGUIExt::GetComponet<gui::GComponent>(window, ctl.owner);
            ASSERT_NE(owner, nullptr) << ctl.owner;
            const gui::Controller* controller = owner->GetController(ctl.controller);
            ASSERT_NE(controller, nullptr) << ctl.controller;
            for (const std::string& page : ctl.pages) {
                // Asks only that the page exists, so further pages in the package do no harm.
                EXPECT_TRUE(controller->HasPage(page)) << ctl.controller << " " << page;
            }
        }
        for (const std::string& name : c.transitions) {
            EXPECT_NE(window->GetTransition(name), nullptr) << name;
        }
        // Comes last, so that it also covers lookups that found something but logged an error on
        // the way.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(PackagesTest, TheTickBoxStartsTickedAsTheWindowAssumes) {
    Vyx::FUIPackage::AddPackage("Loading", true);
    const auto made = gui::UIPackage::CreateObject("Loading", "loadingWindow");
    ASSERT_NE(made, nullptr);
    auto* box = Vyx::FGUIExt::GetComponet<gui::GComponent>(made->asCom(), "mTextBtnNode/m_btn");
    ASSERT_NE(box, nullptr);
    // The loading tests depend on this: a first launch that nobody touches completes without the
    // prompt only because the box begins on "ok".
    EXPECT_EQ(box->GetController("state")->selectedPage(), "ok");
}

// The skin window's closing hint sits under its page and clear of the main window's play hint
// (dimmed behind it), on the usual screen and on a tall one.
TEST_F(PackagesTest, TheSkinWindowsHintClearsTheMainWindowsPlayHint) {
    Vyx::FUIPackage::AddPackage("Main", true);
    Vyx::FUIPackage::AddPackage("Skin", true);
    // At 2400 the windows are 480 taller than drawn, so elements tied to the bottom or the middle
    // can move and meet others.
    for (const float height : {1920.0f, 2400.0f}) {
        SCOPED_TRACE(height);
        const auto main = gui::UIPackage::CreateObject("Main", "MainWindow");
        const auto skin = gui::UIPackage::CreateObject("Skin", "SkinUnlockWindow");
        ASSERT_NE(main, nullptr);
        ASSERT_NE(skin, nullptr);
        // Both windows get the same size before any position is read. The three elements are found
        // by one-step paths, so their y values are measured from the window's top and can be
        // compared across the two windows.
        main->SetSize(1080, height);
        skin->SetSize(1080, height);
        const gui::GObject* tips = Vyx::FGUIExt::GetComponet(main->asCom(), "OperateTips");
        const gui::GObject* page = Vyx::FGUIExt::GetComponet(skin->asCom(), "page");
        const gui::GObject* hint = Vyx::FGUIExt::GetComponet(skin->asCom(), "hint");
        ASSERT_NE(tips, nullptr);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(hint, nullptr);
        // y grows downwards, so the hint must start at or below the page's lower edge. A page at
        // 200 with height 1400 allows a hint from 1600 on.
        EXPECT_GE(hint->y(), page->y() + page->height());
        // Two vertical spans are apart when one ends before the other begins, in either order;
        // touching edges are allowed. A hint at 1700 with height 60 ends at 1760, so a play hint
        // at 1760 passes and one at 1750 fails.
        const bool apart = hint->y() + hint->height() <= tips->y() ||
                           tips->y() + tips->height() <= hint->y();
        EXPECT_TRUE(apart) << "hint " << hint->y() << "+" << hint->height() << ", play hint "
                           << tips->y() << "+" << tips->height();
    }
}

}  // namespace
}  // namespace windowstest

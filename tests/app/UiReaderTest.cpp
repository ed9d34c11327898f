/*
 * Runs UiReader against a real UI tree built from a small package file, checking which windows it
 * lists, how it finds elements by path, and whether it reports them as visible, enabled and on
 * screen. Two tests go further and run a script through ScriptDriver, which asks UiGame for the
 * element and sends pointer events back through it into the UI. The window manager, packages and
 * UI root are process-wide, so the fixture clears them before and after each test. The resource
 * root must point at the temporary directory before a window is opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "app/ScriptError.h"
#include "app/ScriptReader.h"
#include "app/UiReader.h"
#include "engine/Resources.h"
#include "framework/EventManager.h"
#include "gui/GButton.h"
#include "gui/GList.h"
#include "gui/GRoot.h"
#include "gui/UIPackage.h"
#include "tests/app/FakeGame.h"
#include "ui/FUIMgr.h"
#include "ui/FUIPackage.h"
#include "ui/WinFty.h"

namespace cl::app {
namespace {

class MainWindow : public Vyx::FWindow {
public:
    // With this type, closing the window hides it and keeps its children, which the tests on
    // closed windows depend on. SettingWindow keeps the default type.
    Vyx::FWindowType windowType() const override { return Vyx::FWindowType::NotDestory; }
};
class SettingWindow : public Vyx::FWindow {};

// A window of 1080 x 1920 (the manager fits it to the root) with a button, a text, a
// component holding a labelled button and a list showing two of its items at a time.
const char* kPackage = R"({"name": "Test", "items": [
  {"name": "Item", "type": "button", "width": 300, "height": 100},
  {"name": "Window", "type": "component", "width": 1080, "height": 1920,
   "controllers": [{"name": "state", "pages": ["off", "on"]}],
   "children": [
     {"name": "btnGo", "type": "button", "x": 100, "y": 200, "width": 200, "height": 100,
      "title": "Go"},
     {"name": "score", "type": "text", "x": 0, "y": 0, "width": 300, "height": 50,
      "text": "120"},
     {"name": "panel", "type": "component", "x": 500, "y": 1000, "width": 400, "height": 400,
      "children": [{"name": "btnOk", "type": "button", "x": 0, "y": 0, "width": 100,
                    "height": 60, "title": "Ok Then"}]},
     {"name": "list", "type": "list", "x": 0, "y": 1500, "width": 300, "height": 200,
      "defaultItem": "ui://Test/Item"}]}]})";

/// A game whose only contents are the UI root: the driver's pointer goes to the root.
class UiGame : public test::FakeGame {
public:
    std::vector<std::string> WindowsOnScreen() const override {
        return UiReader::WindowsOnScreen();
    }
    std::optional<UiElement> FindElement(const UiPath& path) const override {
        return UiReader::Find(path);
    }
    bool IsOverUi(double x, double y) const override { return UiReader::IsOverUi(x, y); }
    // Passes the driver's pointer to the UI itself, so a scripted click fires the button's own
    // onClick handlers.
    void Pointer(PointerPhase phase, double x, double y) override { UiReader::Touch(phase, x, y); }
};

class UiReaderTest : public ::testing::Test {
protected:
    // The directory carries the test's name, so tests of this fixture running at once in separate
    // processes do not overwrite or delete each other's package.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("cubelane-app-ui-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir / "FGUI");
        // The temporary stream closes at the end of this statement, so the package is complete on
        // disk before anything loads it.
        std::ofstream(dir / "FGUI" / "Test.json") << kPackage;
        oldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(dir);
        Reset();
    }
    // Clears the UI while its files still exist, then restores the old root for later tests in the
    // same process, and only then deletes the directory.
    void TearDown() override {
        Reset();
        engine::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }
    // Drops the shared UI state from the window manager down to the root and the loaded packages.
    // Without it, windows opened by one test would appear in the next one's list.
    static void Reset() {
        Vyx::FUIMgr::ResetInstance();
        Vyx::FUIPackage::RemoveAllPackage();
        Vyx::EventManager::ResetInstance();
        Vyx::WinFty::UnregisterAll();
        gui::GRoot::ResetForTests();
        gui::UIPackage::RemoveAllPackages();
    }
    // Uses EXPECT because ASSERT can only be used in functions returning void. The text must
    // therefore be a valid path, as the result is dereferenced either way.
    static UiPath Path(const std::string& text) {
        std::string error;
        auto path = UiPath::Parse(text, &error);
        EXPECT_TRUE(path) << error;
        return *path;
    }
    // Runs a script under the name "s", which is the source name its errors show. The game is
    // passed twice because one object fills both of the driver's roles. A ScriptError passes
    // through to the caller.
    void Play(const std::string& text) {
        std::ostringstream out;
        ScriptDriver(game, game, out).Run(ScriptReader::Parse(text, "s"));
        printed = out.str();
    }
    static Vyx::FUIMgr& mgr() { return Vyx::FUIMgr::Instance(); }

    std::filesystem::path dir;
    std::filesystem::path oldRoot;
    UiGame game;
    std::string printed;
};

TEST_F(UiReaderTest, WindowsOnScreenAreListedBottomToTop) {
    EXPECT_TRUE(UiReader::WindowsOnScreen().empty());
    ASSERT_NE(mgr().OpenWindow<MainWindow>("Test", "Window"), nullptr);
    ASSERT_NE(mgr().OpenWindow<SettingWindow>("Test", "Window"), nullptr);
    EXPECT_EQ(UiReader::WindowsOnScreen(),
              (std::vector<std::string>{"MainWindow", "SettingWindow"}));

    // Raising a window moves it to the end of the list, as the last name is the topmost window.
    mgr().Get("MainWindow")->BringToFront();
    EXPECT_EQ(UiReader::WindowsOnScreen(),
              (std::vector<std::string>{"SettingWindow", "MainWindow"}));

    mgr().CloseWindow("MainWindow");  // the kept window is only hidden
    EXPECT_EQ(UiReader::WindowsOnScreen(), (std::vector<std::string>{"SettingWindow"}));
    // This window was never closed, only made invisible, and that alone takes it off the list.
    mgr().Get("SettingWindow")->SetVisible(false);
    EXPECT_TRUE(UiReader::WindowsOnScreen().empty());
}

TEST_F(UiReaderTest, ElementsAreFoundByNameAndByTitleOrText) {
    mgr().OpenWindow<MainWindow>("Test", "Window");
    const auto go = UiReader::Find(Path("MainWindow/btnGo"));
    ASSERT_TRUE(go);
    EXPECT_EQ(go->title, "Go");
    EXPECT_TRUE(go->visible);
    EXPECT_TRUE(go->enabled);
    EXPECT_TRUE(go->onScreen);
    EXPECT_DOUBLE_EQ(go->centreX, 200.0);  // 100 + 200 / 2
    // 200 + 100 / 2.
    EXPECT_DOUBLE_EQ(go->centreY, 250.0);

    const auto ok = UiReader::Find(Path("MainWindow/panel/@Ok Then"));
    ASSERT_TRUE(ok);
    // Centres are measured from the root, so the panel's offset counts: 500 + 0 + 100 / 2 = 550
    // across and 1000 + 0 + 60 / 2 = 1030 down.
    EXPECT_DOUBLE_EQ(ok->centreX, 550.0);
    EXPECT_DOUBLE_EQ(ok->centreY, 1030.0);

    // A text element has no title, so "@120" has to match on its text.
    const auto score = UiReader::Find(Path("MainWindow/@120"));
    ASSERT_TRUE(score);
    EXPECT_EQ(score->text, "120");
    EXPECT_EQ(score->title, "");

    const auto window = UiReader::Find(Path("MainWindow"));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->controllers.size(), 1u);
    // Nothing has switched the controller, so it reports its first page.
    EXPECT_EQ(window->controllers[0], (std::pair<std::string, std::string>{"state", "off"}));

    EXPECT_FALSE(UiReader::Find(Path("MainWindow/btnNone")));
    EXPECT_FALSE(UiReader::Find(Path("MainWindow/@Nothing")));
    EXPECT_FALSE(UiReader::Find(Path("MainWindow/score/deeper")));  // a text has no children
    EXPECT_FALSE(UiReader::Find(Path("SettingWindow/btnGo")));      // never opened
}

TEST_F(UiReaderTest, AHiddenOrDisabledElementReadsSo) {
    mgr().OpenWindow<MainWindow>("Test", "Window");
    // The state is changed on the live button, not in the package, so Find must read the current
    // tree.
    auto* go = mgr().Get("MainWindow")->GetChild("btnGo")->asButton();
    go->SetEnabled(false);
    EXPECT_FALSE(UiReader::Find(Path("MainWindow/btnGo"))->enabled);
    // Hiding the window leaves the button's own visibility untouched, so the false values below
    // come from its parent.
    mgr().CloseWindow("MainWindow");
    const auto hidden = UiReader::Find(Path("MainWindow/btnGo"));
    ASSERT_TRUE(hidden);  // the kept window still has its children
    EXPECT_FALSE(hidden->visible);
    EXPECT_FALSE(hidden->onScreen);
}

// The list is 200 high and its items 100 each, so item0 and item1 fill the view and item2 starts
// exactly at its lower edge. Four items are 400 high, which leaves 400 - 200 = 200 to scroll; at
// that end item2 and item3 fill the view.
TEST_F(UiReaderTest, AListItemScrolledOutOfViewIsNotOnScreen) {
    mgr().OpenWindow<MainWindow>("Test", "Window");
    auto* list = mgr().Get("MainWindow")->GetChild("list")->asList();
    list->SetNumItems(4);
    for (int i = 0; i < 4; ++i) {
        // All items come from the same package item, so each needs a name of its own before a path
        // can pick it out.
        list->GetChildAt(i)->SetName("item" + std::to_string(i));
    }
    // Dereferences the result directly, so the name must belong to an item that exists; being
    // scrolled away does not stop Find from returning it.
    const auto onScreen = [](const std::string& name) {
        return UiReader::Find(Path("MainWindow/list/" + name))->onScreen;
    };
    EXPECT_TRUE(onScreen("item1"));
    EXPECT_FALSE(onScreen("item2"));
    list->SetScrollY(list->maxScrollY());
    EXPECT_FALSE(onScreen("item0"));
    EXPECT_TRUE(onScreen("item3"));
}

TEST_F(UiReaderTest, OnlyDrawnTouchableElementsCoverTheLane) {
    mgr().OpenWindow<MainWindow>("Test", "Window");
    EXPECT_TRUE(UiReader::IsOverUi(200, 250));    // the button
    // This point is inside the window but on none of its children: the list begins at y 1500 but
    // ends at x 300, and the panel ends at y 1400.
    EXPECT_FALSE(UiReader::IsOverUi(540, 1500));  // the window's empty area lets touches through
}

TEST_F(UiReaderTest, ClickTapsTheCentreOfTheElement) {
    mgr().OpenWindow<MainWindow>("Test", "Window");
    int clicks = 0;
    // The handler is attached through the tree by name while the script finds the same button by
    // title, so both routes must reach one element. A press and release together must count as one
    // click.
    mgr().Get("MainWindow")->GetChildByPath("panel/btnOk")->onClick().Add([&] { ++clicks; });
    Play("click MainWindow/panel/@Ok Then\n");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiReaderTest, ClickOnAnElementOffScreenIsABadScript) {
    mgr().OpenWindow<MainWindow>("Test", "Window");
    mgr().CloseWindow("MainWindow");
    try {
        Play("\nclick MainWindow/btnGo\n");
        FAIL() << "no error";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.code(), ExitCode::BadInput);
        EXPECT_NE(std::string(error.what()).find("s:2:"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace cl::app

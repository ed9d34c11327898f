/*
 * Opens and closes small test windows through the window manager and checks the order of what
 * happens, the lifetime of the objects and the reference counts of their packages. Window hooks
 * and the open and close events write into one list of lines, so a test can compare a whole
 * sequence at once. The packages are JSON files written to a temporary directory that stands in as
 * the resource root. Manager, packages, event bus, factories and root are process-wide, which is
 * why the fixture resets them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/CallBackFunc.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "gui/GRoot.h"
#include "gui/UIPackage.h"
#include "ui/FGUIExt.h"
#include "ui/FUIMgr.h"
#include "ui/FUIPackage.h"
#include "ui/WinFty.h"

namespace uitest {

// Points at the running test's lines and is null outside a test. Note drops its text while it is
// null, so a window that ends late cannot write into a fixture that is gone.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& line) {
    if (journal != nullptr) {
        journal->push_back(line);
    }
}

// Each hook calls the base first and then writes its line, so whatever the base hook journals
// would come before the window's own entry.
class JournalWindow : public Vyx::FWindow {
public:
    int flag = 0;  // a per-opening flag: starts at 0 in every new object

protected:
    void OnInit() override {
        FWindow::OnInit();
        Note(Name() + ".OnInit");
    }
    void OnShown() override {
        FWindow::OnShown();
        Note(Name() + ".OnShown");
    }
    void OnHide() override {
        FWindow::OnHide();
        Note(Name() + ".OnHide");
    }
};

// Closing this type hides it but keeps the object and its package reference, and it does not count
// as a pop-up. The other windows here keep the default type and are destroyed on close.
class MainWindow : public JournalWindow {
public:
    Vyx::FWindowType windowType() const override { return Vyx::FWindowType::NotDestory; }
};
class LoadingWindow : public JournalWindow {};
class LoadingTipWindow : public JournalWindow {};
class RatingWindow : public JournalWindow {};

/// Opens the rating window from its OnHide, as the new-cube window does.
class CubeCreatedWindow : public JournalWindow {
protected:
    // The base runs first, so this window's OnHide line stands before those of the window it
    // opens. The manager has to cope with a window being added while it is still closing this one.
    void OnHide() override {
        JournalWindow::OnHide();
        Vyx::FUIMgr::Instance().OpenWindow<RatingWindow>("Pop", "Window");
    }
};

// One component serves several window classes, since a window is registered under its class and
// not under the component. The nested "your/score" is for the path lookup, and the button's size
// matters for the click at (50, 50).
const char* kPop = R"({"name": "Pop", "items": [
  {"name": "Window", "type": "component", "width": 600, "height": 800,
   "children": [
     {"name": "your", "type": "component", "children": [{"name": "score", "type": "text"}]},
     {"name": "best", "type": "text"},
     {"name": "btn", "type": "button", "width": 100, "height": 100}]}]})";
const char* kLoading = R"({"name": "Loading", "items": [
  {"name": "loadingWindow", "type": "component"}, {"name": "loadingTipWindow", "type": "component"}]})";
const char* kMain = R"({"name": "Main", "items": [{"name": "MainWindow", "type": "component"}]})";

class FUIMgrTest : public ::testing::Test {
protected:
    // Reset has to come before the listeners are added, because it replaces the event manager that
    // would hold them. The journal is set after it too, so leftovers of an earlier test are not
    // written down.
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture do not write into the
        // same directory.
        dir = std::filesystem::temp_directory_path() /
              ("cubelane-ui-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "FGUI");
        Write("Pop", kPop);
        Write("Loading", kLoading);
        Write("Main", kMain);
        oldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(dir);
        Reset();
        journal = &lines;
        Vyx::EventManager::AddListener(Vyx::EventKey::OpenWindow,
                                       Vyx::CallBackFunc(this, "open", [this](const auto& d) {
                                           lines.push_back("OpenWindow " + d.AsText());
                                       }));
        // Asks for HasPopUpWindow at the very moment of the event, which shows whether another
        // pop-up was already open when the closing was announced.
        Vyx::EventManager::AddListener(
            Vyx::EventKey::CloseWindow, Vyx::CallBackFunc(this, "close", [this](const auto& d) {
                lines.push_back("CloseWindow " + d.AsText() + " popups=" +
                                (Vyx::FUIMgr::Instance().HasPopUpWindow() ? "yes" : "no"));
            }));
    }
    // The journal is cut off before the windows go. The listeners capture this fixture, so Reset
    // must drop them while it still exists, and the old resource root is put back for tests that
    // need the shipped packages.
    void TearDown() override {
        journal = nullptr;
        Reset();
        engine::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }
    // The manager goes first, ahead of the packages, the event bus and the root that its windows
    // use.
    static void Reset() {
        Vyx::FUIMgr::ResetInstance();
        Vyx::FUIPackage::RemoveAllPackage();
        Vyx::EventManager::ResetInstance();
        Vyx::WinFty::UnregisterAll();
        gui::GRoot::ResetForTests();
        gui::UIPackage::RemoveAllPackages();
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // package is loaded from it.
    void Write(const std::string& name, const char* text) {
        std::ofstream(dir / "FGUI" / (name + ".json")) << text;
    }
    Vyx::FUIMgr& mgr() { return Vyx::FUIMgr::Instance(); }

    std::filesystem::path dir;
    std::filesystem::path oldRoot;
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST_F(FUIMgrTest, OpeningSizesShowsAndAnnouncesTheWindowWithItsData) {
    bool opened = false;
    auto* w = mgr().OpenWindow<LoadingWindow>("Pop", "Window", std::any(7), nullptr,
                                              [&] { opened = true; });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Name(), "LoadingWindow");
    EXPECT_TRUE(opened);
    EXPECT_EQ(w->OpenCallback, nullptr);  // run once, then cleared
    EXPECT_EQ(std::any_cast<int>(w->userData), 7);
    EXPECT_EQ(w->gameData, &Vyx::GameData::Instance());
    EXPECT_EQ(w->size(), gui::GRoot::inst().size());
    EXPECT_EQ(lines,
              (Lines{"LoadingWindow.OnInit", "LoadingWindow.OnShown", "OpenWindow LoadingWindow"}));
    EXPECT_TRUE(mgr().IsOpen("LoadingWindow"));
    EXPECT_EQ(mgr().Get<LoadingWindow>(), w);
    EXPECT_EQ(mgr().Get<RatingWindow>(), nullptr);
    gui::GRoot::inst().SetScreenSize(1080, 2400);
    EXPECT_FLOAT_EQ(w->height(), 2400.0f);  // bound to the root's size
}

TEST_F(FUIMgrTest, ClosingAPopUpRunsItsCloseCallbackThenDestroysIt) {
    int closes = 0;
    auto* w = mgr().OpenWindow<LoadingWindow>("Pop", "Window", [&] { ++closes; });
    // Watches the window without keeping it alive. After Close the raw pointer w dangles, so only
    // the weak pointer may be asked.
    const std::weak_ptr<gui::GObject> weak = w->weak_from_this();
    lines.clear();
    w->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(mgr().Get("LoadingWindow"), nullptr);
    EXPECT_EQ(lines, (Lines{"LoadingWindow.OnHide", "CloseWindow LoadingWindow popups=no"}));
    lines.clear();
    mgr().CloseWindow("LoadingWindow");  // not registered any more: nothing, no event
    mgr().CloseWindow("Nobody");
    EXPECT_TRUE(lines.empty());
}

// The end of the run: every window goes while the bus and the game still exist.
TEST_F(FUIMgrTest, DestroyAllDisposesKeptAndPopUpWindowsAndThoseOpenedOnTheWay) {
    auto* main = mgr().OpenWindow<MainWindow>("Main", "MainWindow");
    auto* created = mgr().OpenWindow<CubeCreatedWindow>("Pop", "Window");
    const std::weak_ptr<gui::GObject> mainWeak = main->weak_from_this();
    const std::weak_ptr<gui::GObject> createdWeak = created->weak_from_this();
    lines.clear();
    // The new-cube window's OnHide opens the rating window in the middle of this call. One pass
    // over the windows known at the start would leave it behind, so the manager has to go on until
    // none is left. The expected lines show it hidden last, and no CloseWindow event among them.
    mgr().DestroyAll();
    EXPECT_TRUE(mainWeak.expired());
    EXPECT_TRUE(createdWeak.expired());
    EXPECT_EQ(mgr().Get("MainWindow"), nullptr);
    EXPECT_EQ(mgr().Get("RatingWindow"), nullptr);  // opened by the new-cube window's OnHide
    EXPECT_FALSE(mgr().HasPopUpWindow());
    EXPECT_EQ(Vyx::FUIPackage::RefCount("Main"), 0);
    EXPECT_EQ(Vyx::FUIPackage::RefCount("Pop"), 0);
    EXPECT_EQ(lines,
              (Lines{"CubeCreatedWindow.OnHide", "RatingWindow.OnInit", "RatingWindow.OnShown",
                     "OpenWindow RatingWindow", "MainWindow.OnHide", "RatingWindow.OnHide"}));
}

TEST_F(FUIMgrTest, TheKeptWindowIsHiddenAndShownAgainWithoutOnInit) {
    auto* main = mgr().OpenWindow<MainWindow>("Main", "MainWindow");
    EXPECT_FALSE(mgr().HasPopUpWindow());
    mgr().CloseWindow("MainWindow");
    EXPECT_FALSE(mgr().IsOpen("MainWindow"));
    EXPECT_EQ(mgr().Get("MainWindow"), main);
    EXPECT_EQ(Vyx::FUIPackage::RefCount("Main"), 1);
    lines.clear();
    EXPECT_EQ(mgr().OpenWindow<MainWindow>("Main", "MainWindow"), main);
    EXPECT_EQ(lines, (Lines{"MainWindow.OnShown", "OpenWindow MainWindow"}));
    mgr().OpenWindow<LoadingWindow>("Pop", "Window");
    EXPECT_TRUE(mgr().HasPopUpWindow());
}

TEST_F(FUIMgrTest, AnOpenWindowIsReusedWithNewDataAndNoOnShown) {
    auto* first = mgr().OpenWindow<LoadingWindow>("Pop", "Window", std::any(1));
    first->flag = 5;
    // Covers the first window, so the check on the root's last child proves that reopening brings
    // it back to the top.
    mgr().OpenWindow<MainWindow>("Main", "MainWindow");
    lines.clear();
    auto* again = mgr().OpenWindow<LoadingWindow>("Pop", "Window", std::any(2));
    EXPECT_EQ(again, first);
    EXPECT_EQ(std::any_cast<int>(again->userData), 2);
    // OnShown does not run again for a window that is already open. A window that reads userData
    // only there would miss the new value; the OpenWindow event is still sent.
    EXPECT_EQ(lines, (Lines{"OpenWindow LoadingWindow"}));
    const auto& root = gui::GRoot::inst();
    EXPECT_EQ(root.GetChildAt(root.numChildren() - 1), again);
    EXPECT_EQ(Vyx::FUIPackage::RefCount("Pop"), 1);
}

// The count goes 2, then 1, and at 0 both the entry and the loaded package are dropped.
TEST_F(FUIMgrTest, TwoWindowsOfOnePackageKeepItUntilBothClose) {
    mgr().OpenWindow<LoadingWindow>("Loading", "loadingWindow");
    mgr().OpenWindow<LoadingTipWindow>("Loading", "loadingTipWindow");
    EXPECT_EQ(Vyx::FUIPackage::RefCount("Loading"), 2);
    mgr().CloseWindow("LoadingTipWindow");
    EXPECT_EQ(Vyx::FUIPackage::RefCount("Loading"), 1);
    EXPECT_NE(gui::UIPackage::GetByName("Loading"), nullptr);
    mgr().CloseWindow("LoadingWindow");
    EXPECT_FALSE(Vyx::FUIPackage::HasEntry("Loading"));
    EXPECT_EQ(gui::UIPackage::GetByName("Loading"), nullptr);
    // Loaded again from its file at the next opening.
    EXPECT_NE(mgr().OpenWindow<LoadingWindow>("Loading", "loadingWindow"), nullptr);
}

TEST_F(FUIMgrTest, AWindowOpenedFromOnHideIsAnnouncedBeforeTheClosing) {
    mgr().OpenWindow<CubeCreatedWindow>("Pop", "Window");
    lines.clear();
    mgr().CloseWindow("CubeCreatedWindow");
    EXPECT_EQ(lines,
              (Lines{"CubeCreatedWindow.OnHide", "RatingWindow.OnInit", "RatingWindow.OnShown",
                     "OpenWindow RatingWindow", "CloseWindow CubeCreatedWindow popups=yes"}));
    EXPECT_TRUE(mgr().IsOpen("RatingWindow"));
    // The count goes from 1 to 2 when the rating window opens inside OnHide and back to 1 when the
    // first window is destroyed, so the package is not unloaded in between.
    EXPECT_EQ(Vyx::FUIPackage::RefCount("Pop"), 1);
}

TEST_F(FUIMgrTest, OpenCubeCreatedWindowReplacesTheOpenOneWithAFreshObject) {
    Vyx::WinFty::Register<CubeCreatedWindow>();
    Vyx::WinFty::Register<RatingWindow>();
    // Makes a second package from the first: the quoted names are 5 and 8 characters long, quotes
    // included, and find hits the first place of each, which is the package's name and the item's
    // name.
    std::string patched = kPop;
    patched.replace(patched.find("\"Pop\""), 5, "\"CubeCreate\"");
    patched.replace(patched.find("\"Window\""), 8, "\"CubeCreatedWindow\"");
    Write("CubeCreate", patched.c_str());
    auto* first = dynamic_cast<CubeCreatedWindow*>(Vyx::WinFty::OpenCubeCreatedWindow(2048, true));
    ASSERT_NE(first, nullptr);
    first->flag = 9;
    // The number and the flag travel together as two ints, so true arrives as 1.
    const auto data = std::any_cast<std::array<int, 2>>(first->userData);
    EXPECT_EQ(data, (std::array<int, 2>{2048, 1}));
    lines.clear();
    auto* second =
        dynamic_cast<CubeCreatedWindow*>(Vyx::WinFty::OpenCubeCreatedWindow(4096, false));
    ASSERT_NE(second, nullptr);
    // The flag tells a new object from a reused one, which would still hold 9. Comparing addresses
    // would not do, as a new object may get the memory of the destroyed one.
    EXPECT_EQ(second->flag, 0);
    const auto it =
        std::find(lines.begin(), lines.end(), "CloseWindow CubeCreatedWindow popups=yes");
    const auto open = std::find(lines.begin(), lines.end(), "OpenWindow CubeCreatedWindow");
    EXPECT_NE(it, lines.end());
    EXPECT_LT(it, open);
}

TEST_F(FUIMgrTest, UnregisteredFactoryAndMissingComponentsFailSoftly) {
    engine::LogCapture log;
    EXPECT_EQ(Vyx::WinFty::OpenSettingWindow(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "WinFty: window SettingWindow is not registered"));
    EXPECT_EQ(mgr().OpenWindow<LoadingWindow>("Pop", "Nothing"), nullptr);
    // Passes whether the entry is gone or still there with a count of 0; what matters is that the
    // failed opening holds no reference.
    EXPECT_FALSE(Vyx::FUIPackage::HasEntry("Pop") && Vyx::FUIPackage::RefCount("Pop") > 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(FUIMgrTest, PathLookupLogsTheExactLines) {
    auto* w = mgr().OpenWindow<LoadingWindow>("Pop", "Window");
    engine::LogCapture log;
    EXPECT_NE(Vyx::FGUIExt::GetComponet<gui::GTextField>(w, "your/score"), nullptr);
    // A child that exists but has another type gives null without an error line, while a path that
    // leads nowhere gives null and is logged.
    EXPECT_EQ(Vyx::FGUIExt::GetComponet<gui::GButton>(w, "your/score"), nullptr);  // wrong kind
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(Vyx::FGUIExt::GetComponet<gui::GObject>(w, "best/score"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "best/score 找不到该组件！请检查路径！"));
    EXPECT_EQ(Vyx::FGUIExt::GetChild(w, "nope"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "找不到该对象：nope, 请检查名称！"));
    int clicks = 0;
    EXPECT_NE(Vyx::FGUIExt::AddButtonListener(w, "btn", [&] { ++clicks; }), nullptr);
    // Press and release both fall on the button's middle, converted to root coordinates because
    // the pointer calls expect those.
    gui::GRoot::inst().PointerDown(w->GetChild("btn")->LocalToGlobal({50, 50}));
    gui::GRoot::inst().PointerUp(w->GetChild("btn")->LocalToGlobal({50, 50}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace uitest

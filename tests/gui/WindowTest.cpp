/*
 * Checks windows and the root they are shown on: the order of window callbacks, the stacking of
 * modal windows, and how sizes follow the screen. Most layout tests set a screen size or safe area
 * on the shared GRoot, then compare scale, origin and sizes in root units, where the design
 * measures 1080 by 1920. Window sizes follow through relations, which the root tracks without
 * keeping the windows alive. The last tests load packages from JSON text to check relations
 * declared there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/GGraph.h"
#include "gui/Window.h"

namespace {

using guitest::GuiTest;

// Writes each lifecycle callback into one list, so a test can compare the whole sequence, order
// and repeats included. Updates are only counted, since an entry per frame would bury the others.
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

// The window is returned unshown, so its journal stays empty until the test calls Show.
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
    // The count covers the whole test so far, so exactly two also means that neither Show nor Hide
    // ran an update by itself.
    EXPECT_EQ(w->updates, 2);
    w->Dispose();
    // Disposing a window that is showing still goes through OnHide.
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
    // A higher child index is nearer the front, so the order here is first, layer, second: the
    // layer covers the earlier modal window too.
    EXPECT_EQ(root.GetChildIndex(root.modalLayer()), root.GetChildIndex(second.get()) - 1);
    EXPECT_LT(root.GetChildIndex(first.get()), root.GetChildIndex(root.modalLayer()));
    second->Hide();
    // With second gone, the layer has to move down to just beneath first; left where it was, it
    // would cover the only modal window.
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
    // No hide or second shown entry, so the reordering does not pass through the window's hide and
    // show callbacks.
    EXPECT_EQ(a->journal, (Journal{"init", "shown"}));
}

TEST_F(GuiTest, RootFollowsTheScreenAndWindowsBoundToItFollowToo) {
    auto& root = gui::GRoot::inst();
    auto w = MakeWindow(false);
    w->SetSize(root.width(), root.height());
    // AddRelation takes a shared pointer while inst() gives a reference, so the owner is recovered
    // through weak_from_this.
    w->AddRelation(std::static_pointer_cast<gui::GObject>(root.weak_from_this().lock()),
                   gui::RelationType::Size);
    // The scale is 540 / 1080 = 0.5, and 1200 / 0.5 gives a root 2400 units tall.
    root.SetScreenSize(540, 1200);  // narrower than the design: taller root
    EXPECT_FLOAT_EQ(root.contentScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(root.width(), 1080.0f);
    EXPECT_FLOAT_EQ(root.height(), 2400.0f);
    EXPECT_FLOAT_EQ(w->height(), 2400.0f);
    // The root is fitted inside the safe area: below a notch of 40 pixels it starts 40 down.
    root.SetSafeArea({0, 40, 540, 1100});
    EXPECT_EQ(root.origin(), (gui::Vec2{0, 40}));
    // The safe area is as wide as the screen, so the scale stays 0.5 and 1100 pixels become 2200
    // units.
    EXPECT_FLOAT_EQ(root.height(), 2200.0f);
    EXPECT_EQ(root.safeArea(), (gui::Rect{0, 0, 1080, 2200}));
    // Both rectangles are in root units measured from the root's origin, so the screen's top edge
    // lies 40 / 0.5 = 80 units above zero.
    EXPECT_EQ(root.screenRect(), (gui::Rect{0, -80, 1080, 2400}));
}

// Counts the blocks it gives back: a shared object's block goes only when no weak handle is left.
template <class T>
struct CountingAllocator {
    using value_type = T;
    // Points at the test's own counter, which must outlive every block allocated through this
    // allocator.
    int* freed;
    // The converting constructor below passes the same pointer on, so the copy that
    // allocate_shared rebinds to its internal block type still counts here.
    explicit CountingAllocator(int* counter) : freed(counter) {}
    template <class U>
    CountingAllocator(const CountingAllocator<U>& other) : freed(other.freed) {}
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) {
        // allocate_shared puts the object and its reference counts into one block, so one call
        // here stands for one window.
        ++*freed;
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const CountingAllocator<U>& other) const { return freed == other.freed; }
};

TEST_F(GuiTest, WindowsBoundToARootThatNeverResizesAreFreedOnceGone) {
    auto root = std::static_pointer_cast<gui::GObject>(gui::GRoot::inst().weak_from_this().lock());
    int freed = 0;
    constexpr int kWindows = 3;
    // Each window loses its only owner at the end of its pass, but the root's weak handle keeps
    // the block. The next AddRelation drops such dead handles: the second pass frees the first
    // block, the third pass the second, which makes two after the loop.
    for (int i = 0; i < kWindows; ++i) {
        auto w = std::allocate_shared<JournalWindow>(CountingAllocator<JournalWindow>(&freed));
        w->AddRelation(root, gui::RelationType::Size);
    }
    // The last one's block is still held until the root meets another dependent.
    EXPECT_EQ(freed, kWindows - 1);
    auto kept = MakeWindow(false);
    kept->SetSize(root->width(), root->height());
    // This is the next dependent the root meets, so the third block goes now, before the root has
    // ever changed size.
    kept->AddRelation(root, gui::RelationType::Size);
    EXPECT_EQ(freed, kWindows);
    // Clearing out dead dependents must not lose the live one: kept still grows from 1920 to 2400.
    gui::GRoot::inst().SetScreenSize(540, 1200);
    EXPECT_FLOAT_EQ(kept->height(), 2400.0f);
}

// One screen shape in pixels, with the scale expected for it and the width in pixels of the band
// at the left.
struct WideCase {
    const char* name;
    float width, height;
    float scale, originX;
};

class WideScreenTest : public GuiTest, public ::testing::WithParamInterface<WideCase> {};

// Wider than 9:16: the design width is kept and the root is centred, with bands at the sides.
TEST_P(WideScreenTest, RootKeepsTheDesignWidthCentred) {
    const WideCase& shape = GetParam();
    auto& root = gui::GRoot::inst();
    // For 720 by 960, the height gives the smaller scale, 960 / 1920 = 0.5. The root is then 1080
    // * 0.5 = 540 pixels wide, leaving (720 - 540) / 2 = 90 on each side.
    root.SetScreenSize(shape.width, shape.height);
    EXPECT_FLOAT_EQ(root.contentScaleFactor(), shape.scale);
    EXPECT_FLOAT_EQ(root.width(), 1080.0f);
    EXPECT_FLOAT_EQ(root.height(), 1920.0f);
    EXPECT_FLOAT_EQ(root.origin().x, shape.originX);
    EXPECT_FLOAT_EQ(root.origin().y, 0.0f);
    // The design's middle lands in the screen's middle, and back.
    const gui::Vec2 middle = root.RootToScreen({540, 960});
    // For the same shape, 540 * 0.5 + 90 = 360, half of 720.
    EXPECT_FLOAT_EQ(middle.x, shape.width / 2);
    EXPECT_FLOAT_EQ(middle.y, shape.height / 2);
    EXPECT_EQ(root.ScreenToRoot(middle), (gui::Vec2{540, 960}));
    const gui::Rect whole = root.screenRect();
    // The bands count as negative root coordinates: with 3x4 the screen starts at -90 / 0.5 = -180
    // and is 720 / 0.5 = 1440 units wide.
    EXPECT_FLOAT_EQ(whole.x, -shape.originX / shape.scale);
    EXPECT_FLOAT_EQ(whole.width, shape.width / shape.scale);
    // The modal layer dims the whole screen, bands included.
    EXPECT_EQ(root.modalLayer()->xy(), (gui::Vec2{whole.x, whole.y}));
    EXPECT_FLOAT_EQ(root.modalLayer()->width(), whole.width);
}

// For 1x1 the root is 1080 * 800 / 1920 = 450 pixels wide, so each band is (800 - 450) / 2 = 175.
// For 16x9 it is 607.5 wide, and (1920 - 607.5) / 2 = 656.25. The names become test name suffixes,
// so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, WideScreenTest,
                         ::testing::Values(WideCase{"3x4", 720, 960, 0.5f, 90},
                                           WideCase{"1x1", 800, 800, 800.0f / 1920, 175},
                                           WideCase{"16x9", 1920, 1080, 0.5625f, 656.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiTest, BackdropCatchesTouchesInTheBandsOnlyWhenItBleeds) {
    auto& root = gui::GRoot::inst();
    root.SetScreenSize(720, 960);
    auto w = MakeWindow(false);
    auto backdrop = std::make_shared<gui::GGraph>();
    backdrop->DrawRect(1080, 1920, 0, gui::Color{}, gui::Color{0, 0, 0, 0.5f});
    w->AddChild(backdrop);
    w->Show();
    // The root starts at pixel 90, so pixel 20 maps to (20 - 90) / 0.5 = -140.
    const gui::Vec2 band = root.ScreenToRoot({20, 480});  // left of the root
    ASSERT_LT(band.x, 0.0f);
    EXPECT_EQ(root.HitTest(band), nullptr);
    backdrop->SetBleeds(true);
    EXPECT_EQ(root.HitTest(band), backdrop.get());
    // Pixel -5 maps to -190, past the screen's left edge at -180, so bleeding ends where the
    // screen does.
    EXPECT_EQ(root.HitTest(root.ScreenToRoot({-5, 480})), nullptr) << "off the screen";
}

TEST_F(GuiTest, SafeAreaOutsideTheScreenCountsAsTheWholeScreen) {
    auto& root = gui::GRoot::inst();
    root.SetScreenSize(540, 960);
    root.SetSafeArea({0, 0, 0, 0});
    EXPECT_FLOAT_EQ(root.contentScaleFactor(), 0.5f);
    // This one starts left of the screen and is 900 wide against 540, yet neither the origin nor
    // the height may change.
    root.SetSafeArea({-10, 0, 900, 960});
    EXPECT_EQ(root.origin(), (gui::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(root.height(), 1920.0f);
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
    // ASSERT_NE returns only from this lambda, so after a missing child the test itself carries
    // on.
    const auto expect = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const gui::GObject* child = com.GetChild(c.child);
            ASSERT_NE(child, nullptr) << c.child;
            EXPECT_EQ(child->xy(), c.xy) << c.child;
            EXPECT_EQ(child->size(), c.size) << c.child;
        }
    };
    // The window grows by 480. "middle" moves the panel by half of that, 330 + 240 = 570; "bottom"
    // moves the button by all of it, 1620 + 480 = 2100; "height" stretches the list from 1730 to
    // 2210. The child without a relation stays put.
    window->SetSize(1080, 2400);
    expect({{"top", {40, 70}, {130, 130}},
            {"panel", {90, 570}, {900, 1260}},  // still centred: 570 + 630 = 1200
            {"button", {160, 2100}, {240, 240}},
            {"list", {110, 150}, {860, 2210}}});
    // Back to the design height, everything returns to where it was laid out.
    window->SetSize(1080, 1920);
    // The comparison is exact, so any drift picked up by growing and shrinking would show.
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
    // One bad relation on one child rejects the whole package, and the message must quote the
    // offending word so that its source can be found.
    EXPECT_NE(error.find("top-ish"), std::string::npos) << error;
}

}  // namespace

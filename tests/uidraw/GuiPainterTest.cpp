/*
 * Builds small element trees under the root, paints them and checks what comes out. Most tests use
 * a plain canvas and compare its list of coloured rectangles, whose order is the drawing order, so
 * the first lies at the bottom. The last test sends a tree through the GL renderer and counts
 * pixels instead. Expected positions are in root units, after the offsets and scales of the
 * parents have been applied.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Renderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "gl/OffscreenFixture.h"
#include "gui/GButton.h"
#include "gui/GGraph.h"
#include "gui/GImage.h"
#include "gui/GList.h"
#include "gui/GLoader.h"
#include "gui/GRoot.h"
#include "gui/GTextField.h"
#include "gui/GoWrapper.h"
#include "gui/Window.h"
#include "uidraw/GuiPainter.h"
#include "uidraw/VectorShapes.h"

namespace {

using engine::UiQuad;

// A line size of 0 leaves out the border, so the box paints as exactly one quad and tests can
// count on that.
std::shared_ptr<gui::GGraph> Box(float x, float y, float w, float h, gui::Color color) {
    auto graph = std::make_shared<gui::GGraph>();
    graph->SetXY(x, y);
    graph->SetSize(w, h);
    graph->DrawRect(w, h, 0, {}, color);
    return graph;
}

/// The painter on a plain canvas: no GL needed.
class GuiPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Instance().Reset();
        gui::GRoot::ResetForTests();
    }
    // The root is cleared before the engine, because graphs under it may hold wrappers around the
    // engine's game objects.
    void TearDown() override {
        gui::GRoot::ResetForTests();
        engine::Engine::Instance().Reset();
    }

    // The result refers to the canvas's own list, which the next call clears and fills again. A
    // test that compares two paintings has to copy what it needs from the first.
    const std::vector<UiQuad>& Paint() {
        canvas_.Clear();
        painter_.Paint(gui::GRoot::inst(), canvas_);
        return canvas_.quads();
    }

    // The canvas is built with the fonts and the atlas, so these two have to stay declared above
    // it: members are constructed in the order of declaration.
    engine::FontLibrary fonts_;
    engine::GlyphAtlas atlas_{512};
    engine::UiCanvas canvas_{fonts_, atlas_};
    uidraw::GuiPainter painter_;
};

TEST_F(GuiPainterTest, RectangleAtItsPlaceWithTheParentsAlphaAndScale) {
    auto parent = std::make_shared<gui::GComponent>();
    parent->SetXY(100, 200);
    parent->SetScale(2, 2);
    parent->SetAlpha(0.5f);
    parent->AddChild(Box(10, 20, 30, 40, {1, 0, 0, 1}));
    gui::GRoot::inst().AddChild(parent);

    const auto& quads = Paint();
    ASSERT_EQ(quads.size(), 1u);
    // The child's offset is scaled before the parent's position is added: 100 + 2 * 10 = 120 and
    // 200 + 2 * 20 = 240. The size doubles to 60 by 80, and the alpha is 0.5 * 1.
    EXPECT_FLOAT_EQ(quads[0].rect.x, 120.0f);
    EXPECT_FLOAT_EQ(quads[0].rect.y, 240.0f);
    EXPECT_FLOAT_EQ(quads[0].rect.width, 60.0f);
    EXPECT_FLOAT_EQ(quads[0].rect.height, 80.0f);
    EXPECT_FLOAT_EQ(quads[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
}

TEST_F(GuiPainterTest, HiddenAndTransparentElementsDrawNothing) {
    auto hidden = Box(0, 0, 10, 10, {1, 1, 1, 1});
    hidden->SetVisible(false);
    auto clear = Box(0, 0, 10, 10, {1, 1, 1, 1});
    clear->SetAlpha(0.0f);
    gui::GRoot::inst().AddChild(hidden);
    gui::GRoot::inst().AddChild(clear);
    EXPECT_TRUE(Paint().empty());
}

TEST_F(GuiPainterTest, ImagesAreRoundedPanelsAndGrayedOnesGrey) {
    auto image = std::make_shared<gui::GImage>();
    image->SetSize(200, 100);
    image->SetColor({1, 0, 0, 1});
    image->SetGrayed(true);
    gui::GRoot::inst().AddChild(image);
    const auto& quads = Paint();
    ASSERT_EQ(quads.size(), 7u) << "three bands and four quarter discs";
    for (const UiQuad& q : quads) {
        EXPECT_FLOAT_EQ(q.color.r, q.color.g);
        EXPECT_FLOAT_EQ(q.color.g, q.color.b);
        // Equal channels alone would also pass for white. Pure red carries little brightness, so
        // its grey has to be darker than the middle.
        EXPECT_LT(q.color.r, 0.5f);
    }
}

TEST_F(GuiPainterTest, NamedIconsAreDrawnInsideTheirLoaderAndInTheirOwnColours) {
    struct Case {
        const char* url;
        bool grayed;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        bool (*wanted)(const engine::Color&);
        const char* what;
    };
    const auto black = [](const engine::Color& c) { return std::max({c.r, c.g, c.b}) < 0.1f; };
    const auto red = [](const engine::Color& c) { return c.r > 0.8f && c.g < 0.3f; };
    const auto grey = [](const engine::Color& c) { return c.r == c.g && c.g == c.b; };
    const auto white = [](const engine::Color& c) { return std::min({c.r, c.g, c.b}) > 0.95f; };
    const auto gold = [](const engine::Color& c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.3f; };
    // Looser than black, since an outline colour may be a dark tint.
    const auto ink = [](const engine::Color& c) { return std::max({c.r, c.g, c.b}) < 0.25f; };
    const Case cases[] = {
        {"icon_video", false, white, "the white camera of a reward button"},
        {"icon_hand", false, ink, "the hand's dark outline"},
        {"icon_close", false, red, "the close button's red disc"},
        {"icon_lock", false, gold, "the padlock's gold body"},
        {"icon_bomb", false, black, "the bomb's black body"},
        {"icon_magnet", false, red, "the magnet's red"},
        {"Main/icon_magnet", false, red, "a folder before the name"},
        {"icon_magnet", true, grey, "grey when grayed"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty root; otherwise the quads of the previous loader would be
        // checked as well.
        gui::GRoot::ResetForTests();
        auto loader = std::make_shared<gui::GLoader>();
        loader->SetXY(100, 200);
        loader->SetSize(160, 100);  // not square: the icon is fitted in the middle
        loader->SetUrl(c.url);
        loader->SetGrayed(c.grayed);
        gui::GRoot::inst().AddChild(loader);
        const auto& quads = Paint();
        ASSERT_GT(quads.size(), 7u) << c.url << ": more than one panel";
        bool found = false;
        for (const UiQuad& q : quads) {
            // The icon is square and takes the shorter side, 100. The spare width of 60 is split
            // in two, so it spans x from 100 + 30 = 130 to 230, and y from 200 to 300. The margin
            // of 0.01 allows for float rounding.
            EXPECT_GE(q.rect.x, 130.0f - 0.01f) << c.url;
            EXPECT_LE(q.rect.x + q.rect.width, 230.0f + 0.01f) << c.url;
            EXPECT_GE(q.rect.y, 200.0f - 0.01f) << c.url;
            EXPECT_LE(q.rect.y + q.rect.height, 300.0f + 0.01f) << c.url;
            // One quad of the wanted colour is enough, as an icon has several colours. When
            // grayed, every quad has to be grey, which the loop further down checks.
            found = found || c.wanted(q.color);
        }
        EXPECT_TRUE(found) << c.url << ": " << c.what;
        if (c.grayed) {
            for (const UiQuad& q : quads) {
                EXPECT_TRUE(grey(q.color)) << c.url << " grayed";
            }
        }
    }
}

// Rows are one unit high and measured at their middle. Row 0 lies at y = 0.5 and is 100 * 0.5 / 50
// = 1 wide; row 50 lies at y = 50.5 and is 100 * 49.5 / 50 = 99 wide. The upper 50 rows add up to
// 1 + 3 + ... + 99 = 2500, and the lower half mirrors them, which gives 5000.
TEST(VectorShapesTest, TriangleRowsNarrowToItsTipAndCoverHalfItsBox) {
    engine::FontLibrary fonts;
    engine::GlyphAtlas atlas{64};
    engine::UiCanvas canvas{fonts, atlas};
    const gui::Vec2 points[] = {{0, 0}, {100, 50}, {0, 100}};  // a play sign
    uidraw::AddPolygon(canvas, points, {1, 1, 1, 1});
    ASSERT_EQ(canvas.quads().size(), 100u) << "one row a unit";
    float area = 0.0f;
    for (const UiQuad& q : canvas.quads()) {
        EXPECT_FLOAT_EQ(q.rect.x, 0.0f);
        area += q.rect.width * q.rect.height;
    }
    EXPECT_NEAR(area, 5000.0f, 60.0f);
    EXPECT_NEAR(canvas.quads().front().rect.width, 1.0f, 0.01f) << "the left corner is sharp";
    EXPECT_NEAR(canvas.quads()[50].rect.width, 99.0f, 0.01f) << "widest at the tip's height";
    canvas.Clear();
    // Three points on one line enclose no area, so not even a thin row may come out.
    const gui::Vec2 flat[] = {{0, 0}, {10, 0}, {20, 0}};
    uidraw::AddPolygon(canvas, flat, {1, 1, 1, 1});
    EXPECT_TRUE(canvas.quads().empty()) << "nothing to fill";
}

// The skin window's previews show each theme's own scenery, cut to the picture.
TEST_F(GuiPainterTest, SceneryPreviewsShowTheirThemeInsideThePicture) {
    struct Case {
        const char* url;
        engine::Color ground;
        bool trees;
    };
    const Case cases[] = {{"scenery_1", {0.55f, 0.8f, 0.4f, 1}, true},
                          {"scenery_4", {0.92f, 0.95f, 0.98f, 1}, true},
                          {"scenery_5", {0.62f, 0.56f, 0.86f, 1}, false}};
    for (const Case& c : cases) {
        gui::GRoot::ResetForTests();
        auto loader = std::make_shared<gui::GLoader>();
        loader->SetXY(20, 20);
        loader->SetSize(420, 260);
        loader->SetUrl(c.url);
        gui::GRoot::inst().AddChild(loader);
        const auto& quads = Paint();
        ASSERT_FALSE(quads.empty()) << c.url;
        // The ground is painted first and therefore lies at index 0, below the rest of the
        // scenery.
        EXPECT_FLOAT_EQ(quads[0].rect.width, 420.0f) << c.url << ": the ground fills the picture";
        EXPECT_FLOAT_EQ(quads[0].color.g, c.ground.g) << c.url;
        std::size_t trunks = 0;
        for (const UiQuad& q : quads) {
            EXPECT_GE(q.rect.x, 20.0f - 0.01f) << c.url;
            // The picture ends at 20 + 420 = 440 on the right and at 20 + 260 = 280 at the bottom;
            // scenery that reaches further has to be cut there.
            EXPECT_LE(q.rect.x + q.rect.width, 440.0f + 0.01f) << c.url;
            EXPECT_LE(q.rect.y + q.rect.height, 280.0f + 0.01f) << c.url;
            // Trunks are recognised by their dark brown alone: a middling red with little blue. A
            // change to the scenery's colours can therefore break this count although the trees
            // are still drawn.
            trunks += q.color.r < 0.5f && q.color.r > 0.25f && q.color.b < 0.25f ? 1 : 0;
        }
        EXPECT_EQ(trunks > 0, c.trees) << c.url;
    }
}

TEST_F(GuiPainterTest, ListsClipTheirChildren) {
    auto list = std::make_shared<gui::GList>();
    list->SetXY(0, 0);
    list->SetSize(100, 100);
    // This box spans 50 to 150 in a list that ends at 100, so 50 by 50 of it stays. The next one
    // starts at 200, wholly outside, and must not leave an empty quad behind.
    list->AddChild(Box(50, 50, 100, 100, {0, 1, 0, 1}));
    list->AddChild(Box(200, 200, 10, 10, {0, 0, 1, 1}));
    gui::GRoot::inst().AddChild(list);
    const auto& quads = Paint();
    ASSERT_EQ(quads.size(), 1u) << "the child outside the list is cut away";
    EXPECT_FLOAT_EQ(quads[0].rect.width, 50.0f);
    EXPECT_FLOAT_EQ(quads[0].rect.height, 50.0f);
}

TEST_F(GuiPainterTest, TextIsLaidOutInItsColourWithOutline) {
    auto text = std::make_shared<gui::GTextField>();
    text->SetSize(400, 80);
    text->SetText("Hi");
    text->SetFontSize(40);
    text->SetColor({1, 1, 0, 1});
    text->SetOutline(2);
    gui::GRoot::inst().AddChild(text);
    const auto& quads = Paint();
    // Both outlines come before both letters, so the outline of one letter cannot cover its
    // neighbour. Index 0 is thus an outline and index 3 the last letter.
    ASSERT_EQ(quads.size(), 4u) << "two outlines under two letters";
    EXPECT_FLOAT_EQ(quads[0].color.r, 0.0f) << "outline first, black";
    EXPECT_FLOAT_EQ(quads[3].color.g, 1.0f);
    EXPECT_FLOAT_EQ(quads[3].color.b, 0.0f);
    EXPECT_EQ(painter_.stats().texts, 1);
}

TEST_F(GuiPainterTest, ModalWindowDimsWhatLiesUnder) {
    auto window = std::make_shared<gui::Window>();
    window->SetSize(300, 300);
    window->AddChild(Box(0, 0, 300, 300, {1, 1, 1, 1}));
    window->SetModal(true);
    window->Show();
    const auto& quads = Paint();
    // The window itself paints nothing here, so the two quads are the dimming layer and the box.
    // The layer has to lie below the box, or the window would be dimmed along with the rest.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].rect.width, gui::GRoot::inst().width()) << "modal layer first";
    EXPECT_LT(quads[0].color.a, 1.0f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 1.0f);
    window->Dispose();
}

TEST_F(GuiPainterTest, PressedButtonIsDarkened) {
    auto button = std::make_shared<gui::GButton>();
    button->SetSize(200, 100);
    button->AddChild(Box(0, 0, 200, 100, {1, 1, 1, 1}));
    gui::GRoot::inst().AddChild(button);
    // Keeps only the number, since the second Paint overwrites the list.
    const std::size_t up = Paint().size();
    button->SetPressed(true);
    const auto& quads = Paint();
    ASSERT_GT(quads.size(), up);
    // The darkening is a see-through black quad laid over the finished button, so it has to be the
    // last one.
    EXPECT_FLOAT_EQ(quads.back().color.r, 0.0f);
    EXPECT_GT(quads.back().color.a, 0.0f);
}

TEST_F(GuiPainterTest, HeldModelIsDrawnInItsGraphAndLeftOutOfTheScene) {
    // The model is a parent with the visible cube below it. The wrapper is given only the parent,
    // and Holds still has to answer true for the cube.
    engine::GameObject& model = engine::GameObject::Create("modelRoot");
    engine::GameObject& cube = engine::GameObject::Create("cube", model.transform());
    engine::Material material;
    material.color = {0.2f, 0.4f, 1.0f, 1.0f};
    material.label = "64";
    cube.AddComponent<engine::MeshRenderer>(engine::MeshShape::Cube)
        .SetSharedMaterial(std::make_shared<const engine::Material>(material));
    auto graph = std::make_shared<gui::GGraph>();
    graph->SetXY(100, 100);
    graph->SetSize(200, 200);
    graph->SetNativeObject(std::make_shared<gui::GoWrapper>(model));
    gui::GRoot::inst().AddChild(graph);

    Paint();
    ASSERT_EQ(canvas_.models().size(), 1u) << "the renderer draws the model in 3-D";
    const engine::UiModel& drawn = canvas_.models().front();
    EXPECT_EQ(drawn.object.Get(), &model);
    // The graph starts at 100 and is 200 wide and high, so its middle is 100 + 200 / 2 = 200 on
    // both axes.
    EXPECT_FLOAT_EQ(drawn.centreX, 200.0f) << "its origin at the middle of the graph";
    EXPECT_FLOAT_EQ(drawn.centreY, 200.0f);
    EXPECT_FLOAT_EQ(drawn.unit, 1.0f) << "one model unit to one unit of the graph";
    EXPECT_TRUE(painter_.Holds(cube));
    EXPECT_FALSE(painter_.Holds(engine::GameObject::Create("elsewhere")));
    EXPECT_EQ(painter_.stats().models, 1);
}

}  // namespace

namespace engine {
namespace {

/// The same tree through the GL renderer, read back as pixels.
class GuiPainterRenderTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        gui::GRoot::ResetForTests();
    }
    // The tree goes first, while the engine objects that its graph holds still exist.
    void TearDown() override {
        gui::GRoot::ResetForTests();
        OffscreenTest::TearDown();
    }
};

TEST_F(GuiPainterRenderTest, PanelTextAndHeldCubeShowOnScreen) {
    if (IsSkipped()) {
        return;
    }
    renderer().SetClearColor({0, 0, 0, 1});
    // From here on the renderer's own Render also paints the root, so the test does not call Paint
    // itself.
    uidraw::GuiPainter::Install(renderer());
    auto& root = gui::GRoot::inst();
    // Upper half red, with white text in it; a green cube held by a graph in the lower half.
    root.AddChild(Box(0, 0, 1080, 960, {1, 0, 0, 1}));
    auto text = std::make_shared<gui::GTextField>();
    // The text box ends at 600, well inside the red panel that ends at 960, so the white pixels
    // are looked for in the upper half only.
    text->SetSize(1080, 600);
    text->SetText("88888");
    text->SetFontSize(300);
    text->SetColor({1, 1, 1, 1});
    text->SetAlign(gui::AlignType::Center);
    text->SetVerticalAlign(gui::VertAlignType::Middle);
    root.AddChild(text);
    GameObject& model = GameObject::Create("modelRoot");
    // One model unit equals one unit of the graph, so a cube of size 1 would be a mere speck. At
    // 300 it fills most of the 400 by 400 graph and still leaves a margin.
    AddShape(model, MeshShape::Cube, {0, 0, 0}, Solid({0, 1, 0, 1}))
        .transform()
        .SetLocalScale({300, 300, 300});  // in the graph's own units
    model.transform().SetPosition({0, 0.5f, 0});  // in front of the default camera too
    auto graph = std::make_shared<gui::GGraph>();
    graph->SetXY(340, 1200);
    graph->SetSize(400, 400);
    graph->SetNativeObject(std::make_shared<gui::GoWrapper>(model));
    root.AddChild(graph);

    renderer().Render();
    const Image image = renderer().ReadPixels();
    int red = 0, white = 0, greenInGraph = 0, greenElsewhere = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color c = image.At(x, y);
            // The bound for green is low because a lit cube has darker sides; red and blue must
            // stay small, so white text does not count.
            const bool green = c.g > 0.4f && c.r < 0.25f && c.b < 0.25f;
            // Converts the graph's rectangle from root units, 1080 by 1920, to pixels of the
            // image: x from 340 to 740 and y from 1200 to 1600. The right and lower bounds are
            // exclusive.
            const bool inGraph = x >= kWidth * 340 / 1080 && x < kWidth * 740 / 1080 &&
                                 y >= kHeight * 1200 / 1920 && y < kHeight * 1600 / 1920;
            if (y < kHeight / 2) {
                red += c.r > 0.8f && c.g < 0.2f ? 1 : 0;
                white += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f ? 1 : 0;
            }
            (inGraph ? greenInGraph : greenElsewhere) += green ? 1 : 0;
        }
    }
    // The panel covers half of all pixels, but the white text takes some of them away, so the test
    // asks for more than a quarter.
    EXPECT_GT(red, kWidth * kHeight / 4) << "the panel covers the upper half";
    EXPECT_GT(white, 100) << "the text shows on the panel";
    EXPECT_GT(greenInGraph, 1000) << "the held cube fills its graph";
    EXPECT_EQ(greenElsewhere, 0) << "and is not drawn in the scene as well";
    EXPECT_LE(renderer().lastFrame().drawCalls, 3)
        << "the UI in one batch, the model's own call, and the frame onto the screen";
}

}  // namespace
}  // namespace engine

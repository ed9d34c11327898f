/*
 * Renders small scenes into the hidden window and judges them by the pixels read back and by the
 * renderer's own frame counts. A test places shapes under root_, calls Draw and then counts pixels
 * by color class, such as Reddish or Whitish, within a Region. The classes use loose limits, so a
 * shaded or blended color can still match. Draw calls and instances are checked apart from the
 * picture, to show how shapes are batched and when the scene is left out.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "OffscreenFixture.h"
#include "engine/gl/AntiAliasing.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kSky{0.2f, 0.3f, 0.9f, 1.0f};

// x1 and y1 lie just outside, so a region with equal ends is empty and neighbouring ones share no
// pixel. Rows count from the top of the picture.
struct Region {
    int x0, y0, x1, y1;
};

template <class Predicate>
int CountPixels(const Image& image, Region region, Predicate predicate) {
    int count = 0;
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) {
            count += predicate(image.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool Reddish(const Color& c) {
    return c.r > 0.45f && c.g < 0.2f && c.b < 0.2f;
}
// kRed fails here on green and blue and kSky on red, so with a red cube before the sky only the
// label can match.
bool Whitish(const Color& c) {
    return c.r > 0.45f && c.g > 0.45f && c.b > 0.45f;
}
bool Greenish(const Color& c) {
    return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f;
}
bool Blackish(const Color& c) {
    return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f;
}

class GlRendererTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base SetUp only returns from that function; without this check the code
        // below would carry on with no run_, and renderer() would go through a null pointer.
        if (IsSkipped()) {
            return;
        }
        CameraView camera;
        camera.eye = {0.0f, 0.5f, -3.0f};
        camera.target = {0.0f, 0.5f, 0.0f};
        renderer().SetCamera(camera);
        renderer().SetClearColor(kSky);
        root_ = &GameObject::Create("root");
    }

    Image Draw() {
        renderer().Render();
        return renderer().ReadPixels();
    }

    const Region whole_{0, 0, kWidth, kHeight};
    // The central fifth each way: x from 72 to 108 and y from 128 to 192, which is 36 * 64 = 2304
    // pixels.
    const Region middle_{kWidth * 2 / 5, kHeight * 2 / 5, kWidth * 3 / 5, kHeight * 3 / 5};
    GameObject* root_ = nullptr;
};

TEST_F(GlRendererTest, EmptySceneIsTheClearColour) {
    const Image image = Draw();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_NEAR(image.At(kWidth / 2, kHeight / 2).b, kSky.b, 0.01f);
    EXPECT_EQ(renderer().lastFrame().drawCalls, 1) << "only the pass that puts the frame on screen";
}

TEST_F(GlRendererTest, LabelledCubeShowsItsColourAndItsLabel) {
    AddShape(*root_, MeshShape::Cube, {0.0f, 0.5f, 0.0f}, Solid(kRed, "8"));
    const Image image = Draw();
    EXPECT_GT(CountPixels(image, middle_, Reddish), 0) << "the cube colour in the middle";
    const int red = CountPixels(image, whole_, Reddish);
    const int label = CountPixels(image, whole_, Whitish);
    EXPECT_GT(red, kWidth * kHeight / 10);
    EXPECT_GT(label, 100) << "the label's glyph pixels";
    EXPECT_NEAR(image.At(2, 2).b, kSky.b, 0.01f) << "the corner stays background";
}

TEST_F(GlRendererTest, CubeWithoutLabelHasNoLabelPixels) {
    AddShape(*root_, MeshShape::Cube, {0.0f, 0.5f, 0.0f}, Solid(kRed));
    const Image image = Draw();
    EXPECT_GT(CountPixels(image, whole_, Reddish), kWidth * kHeight / 10);
    EXPECT_EQ(CountPixels(image, whole_, Whitish), 0);
}

TEST_F(GlRendererTest, InactiveAndDisabledRenderersAreNotDrawn) {
    AddShape(*root_, MeshShape::Cube, {0.0f, 0.5f, 0.0f}, Solid(kRed)).SetActive(false);
    AddShape(*root_, MeshShape::Sphere, {0.0f, 0.5f, 0.0f}, Solid(kRed))
        .GetComponent<MeshRenderer>()
        ->SetEnabled(false);
    const Image image = Draw();
    EXPECT_EQ(CountPixels(image, whole_, Reddish), 0);
    EXPECT_EQ(renderer().lastFrame().instances, 0);
}

TEST_F(GlRendererTest, CubeDrawCallsDoNotGrowWithTheCubeCount) {
    AddShape(*root_, MeshShape::Cube, {0.0f, 0.5f, 0.0f}, Solid(kRed, "2"));
    Draw();
    const RenderStats one = renderer().lastFrame();
    for (int i = 0; i < 79; ++i) {
        // Eight cubes to a row; the labels run from 2 to 2 << 9 = 1024, so the draw calls must
        // stay the same across different labels too.
        AddShape(*root_, MeshShape::Cube, {(i % 8) * 1.1f - 4.0f, 0.5f, 2.0f + (i / 8) * 1.1f},
                 Solid(kRed, std::to_string(2 << (i % 10))));
    }
    Draw();
    const RenderStats many = renderer().lastFrame();
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    EXPECT_EQ(one.drawCalls, 3) << "cubes, then their shadows, then the frame onto the screen";
    // 80 cubes, each counted once for its body and once for its shadow.
    EXPECT_EQ(many.instances, 160);
}

TEST_F(GlRendererTest, UiPassDrawsRectanglesAndOutlinedTextOnTop) {
    AddShape(*root_, MeshShape::Cube, {0.0f, 0.5f, 0.0f}, Solid(kRed));
    renderer().SetUiPainter([](UiCanvas& canvas) {
        // The UI is laid out on 1080 x 1920 units, 6 to a pixel of this window. The rectangle
        // covers the left half of the top quarter, 90 x 80 pixels, and so takes in pixel (10, 10).
        canvas.AddRect({0.0f, 0.0f, 540.0f, 480.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
        UiTextStyle style;
        style.text.size = 300;
        style.text.align = TextAlign::Center;
        style.text.outline = 12;
        style.color = {1.0f, 1.0f, 1.0f, 1.0f};
        canvas.AddText({0.0f, 1300.0f, 1080.0f, 600.0f}, "88", "Rubik-Bold", style);
    });
    const Image image = Draw();
    EXPECT_TRUE(Greenish(image.At(10, 10)));
    const Region bottom{0, kHeight * 2 / 3, kWidth, kHeight};
    EXPECT_GT(CountPixels(image, bottom, Whitish), 50) << "the letters";
    EXPECT_GT(CountPixels(image, bottom, Blackish), 50) << "their outline";
    EXPECT_EQ(renderer().lastFrame().drawCalls, 4) << "cube, shadow, one UI batch, the frame";
}

// A screen the UI covers whole with an opaque rectangle (loading) costs no scene drawing; any
// gap or translucency in the cover and the scene is drawn, and shows.
TEST_F(GlRendererTest, SceneIsSkippedOnlyUnderAnOpaqueCoverOfTheWholeScreen) {
    AddShape(*root_, MeshShape::Cube, {0.0f, 0.5f, 0.0f}, Solid(kRed));
    struct Case {
        const char* what;
        UiRect cover;
        float alpha;
        bool sceneDrawn;
    };
    // The strip in the last case is 20 units high, a little over 3 rows of pixels, and already
    // enough to need the scene.
    const Case cases[] = {
        {"opaque, whole screen", {0.0f, 0.0f, 1080.0f, 1920.0f}, 1.0f, false},
        {"opaque, beyond the screen", {-10.0f, -10.0f, 1100.0f, 1940.0f}, 1.0f, false},
        {"translucent", {0.0f, 0.0f, 1080.0f, 1920.0f}, 0.5f, true},
        {"a strip left at the bottom", {0.0f, 0.0f, 1080.0f, 1900.0f}, 1.0f, true},
    };
    for (const Case& c : cases) {
        renderer().SetUiPainter([&c](UiCanvas& canvas) {
            canvas.AddRect(c.cover, {0.0f, 1.0f, 0.0f, c.alpha});
        });
        const Image image = Draw();
        // The UI rectangle is not among the instances, so zero here means that the scene was not
        // drawn.
        EXPECT_EQ(renderer().lastFrame().instances > 0, c.sceneDrawn) << c.what;
        // Half clear green over the sky has a blue of about 0.45, too much for Greenish, so the
        // translucent case cannot fill the window with matches.
        EXPECT_EQ(CountPixels(image, whole_, Greenish) == kWidth * kHeight, !c.sceneDrawn)
            << c.what;
    }
}

TEST_F(GlRendererTest, TranslucentShapeBlendsWithWhatIsBehind) {
    AddShape(*root_, MeshShape::Quad, {0.0f, 0.5f, 0.0f}, Solid({1.0f, 0.0f, 0.0f, 0.5f}));
    const Image image = Draw();
    const Color centre = image.At(kWidth / 2, kHeight / 2);
    // An even mix of this red and kSky is about 0.6 red and 0.45 blue; both limits lie well below
    // that.
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_GT(centre.b, 0.2f) << "the background shows through";
}

TEST_F(GlRendererTest, BlobShadowDarkensTheGroundUnderACube) {
    CameraView top;
    top.eye = {0.0f, 5.0f, -3.0f};  // oblique, so the body does not hide its own shadow
    top.target = {0.0f, 0.0f, 0.0f};
    renderer().SetCamera(top);
    AddShape(*root_, MeshShape::Plane, {0.0f, 0.0f, 0.0f}, Solid({1.0f, 1.0f, 1.0f, 1.0f}));
    const float ground = Draw().At(kWidth / 2, kHeight / 2).r;
    GameObject& cube = AddShape(*root_, MeshShape::Cube, {0.0f, 1.0f, 0.0f}, Solid(kRed));
    cube.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    const Image image = Draw();
    // Shadowed ground is darker than the bare ground measured above but still grey, with its three
    // channels close together. That leaves out the red cube and the blue sky.
    const int shaded = CountPixels(image, whole_, [ground](const Color& c) {
        return c.r < ground - 0.05f && c.r > 0.2f && std::abs(c.r - c.g) < 0.03f &&
               std::abs(c.r - c.b) < 0.05f;
    });
    EXPECT_GT(shaded, 100) << "grey ground around the cube";
    EXPECT_NEAR(image.At(2, 2).r, ground, 0.01f) << "the ground far away stays lit";
}

/// Pixels on the border of a red shape that are a blend of red and the sky: neither one nor
/// the other, but on the line between them.
int BlendedEdgePixels(const Image& image) {
    return CountPixels(image, {0, 0, image.width, image.height}, [](const Color& c) {
        const bool red = c.r > 0.45f && c.b < 0.12f;
        const bool sky = c.b > 0.85f && c.r < 0.25f;
        // An even mix of kRed and kSky is (0.6, 0.15, 0.45): too blue for red, too red for sky,
        // and so counted.
        return !red && !sky && c.b > 0.12f && c.r > 0.15f && c.g < 0.4f;
    });
}

// Takes scene and camera from GlRendererTest; the second base supplies GetParam(), so a TEST_P
// body runs once for every mode listed under Modes.
class AntiAliasingTest : public GlRendererTest,
                         public ::testing::WithParamInterface<gl::AntiAliasing> {};

TEST_P(AntiAliasingTest, EdgesOfAShapeAreBlendedWithWhatIsBehind) {
    renderer().SetAntiAliasing(GetParam());
    // A red square turned on its corner: its edges cross the pixel grid at every slope.
    AddShape(*root_, MeshShape::Quad, {0.0f, 0.5f, 0.0f}, Solid(kRed))
        .transform()
        .SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    const Image image = Draw();
    EXPECT_EQ(renderer().antiAliasing(), GetParam()) << "llvmpipe offers multisampling";
    // The square's border is about 4 x 130 pixels long; hard edges blend none of them.
    EXPECT_GT(BlendedEdgePixels(image), 200);
    EXPECT_GT(CountPixels(image, middle_, Reddish), 0);
    EXPECT_NEAR(image.At(2, 2).b, kSky.b, 0.01f) << "flat areas are left as they are";
}

INSTANTIATE_TEST_SUITE_P(Modes, AntiAliasingTest,
                         ::testing::Values(gl::AntiAliasing::Multisample,
                                           gl::AntiAliasing::PostProcess));

/// Vertical centre of the label's pixels on the face seen head on, from 0 (top of the face)
/// to 1 (bottom).
float LabelCentreHeight(const Image& image) {
    long sum = 0;
    int count = 0;
    // The start values are the wrong way round, so a picture with no red or white pixel leaves
    // bottom below top and gives -1.
    int top = image.height, bottom = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.At(x, y);
            if (Reddish(c) || Whitish(c)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            if (Whitish(c)) {
                sum += y;
                ++count;
            }
        }
    }
    // -1 stands for no answer, and it falls below the lower limit of 0.1 in the test that calls
    // this.
    if (count == 0 || bottom <= top) {
        return -1.0f;
    }
    // With the face on rows 100 to 200 and the label centred on row 140 the result is 0.4.
    return (static_cast<float>(sum) / static_cast<float>(count) - static_cast<float>(top)) /
           static_cast<float>(bottom - top);
}

TEST_F(GlRendererTest, LabelsReadUprightWhicheverWayTheCubeLies) {
    // "7" carries its weight at the top: upright, its pixels sit above the face's middle.
    const Vector3 turns[] = {{0, 0, 0},  {0, 0, 90},  {0, 0, 180}, {0, 0, 270},
                             {90, 0, 0}, {-90, 0, 0}, {0, 90, 0},  {180, 90, 0}};
    for (const Vector3& turn : turns) {
        GameObject& cube = AddShape(*root_, MeshShape::Cube, {0.0f, 0.5f, 0.0f}, Solid(kRed, "7"));
        cube.transform().SetLocalEulerAngles(turn);
        const float centre = LabelCentreHeight(Draw());
        EXPECT_GT(centre, 0.1f) << turn.x << " " << turn.y << " " << turn.z;
        // Upside down, a label centred at 0.4 would come out at 0.6 and miss this limit.
        EXPECT_LT(centre, 0.47f) << turn.x << " " << turn.y << " " << turn.z;
        // Hides the cube just measured, so that the next one is drawn alone in the same place.
        cube.SetActive(false);
    }
}

TEST_F(GlRendererTest, SceneCameraTakesOverTheView) {
    CameraView away;
    away.eye = {0.0f, 0.5f, -3.0f};
    // Looks along -z, away from the cube, so a red middle later on can only come from the scene
    // camera.
    away.target = {0.0f, 0.5f, -6.0f};
    renderer().SetCamera(away);
    AddShape(*root_, MeshShape::Cube, {0.0f, 0.5f, 0.0f}, Solid(kRed));
    EXPECT_EQ(CountPixels(Draw(), middle_, Reddish), 0);
    GameObject& eye = GameObject::Create("camera", root_->transform());
    eye.transform().SetPosition({0.0f, 0.5f, -3.0f});  // identity rotation looks down +z
    eye.AddComponent<Camera>().SetFieldOfView(50.0f);
    // Every pixel of the middle is red, 2304 of them, though the view given to SetCamera is still
    // turned away.
    EXPECT_EQ(CountPixels(Draw(), middle_, Reddish),
              (middle_.x1 - middle_.x0) * (middle_.y1 - middle_.y0));
}

}  // namespace
}  // namespace engine

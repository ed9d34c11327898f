/*
 * Checks the components that fit cameras and images to the screen and the one that takes its
 * sorting from the parent's renderer. A test sets the screen size, builds game objects in the
 * shared engine, adds the component under test last and reads the result from the neighbouring
 * component. The camera and sorting tests run one frame before they look, while the image tests
 * read the size straight after the component is added.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/UiImage.h"
#include "ui/CameraAdapter.h"
#include "ui/ImageAdapter.h"
#include "ui/SortRender.h"

namespace {

class ScreenFittingTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Instance().Reset(); }
    // The screen size belongs to the process and is set back by hand, so the next test does not
    // inherit the last case's screen.
    void TearDown() override {
        engine::Engine::Instance().Reset();
        engine::Screen::SetSize(1080, 1920);
    }
};

// The values before and after are an orthographic size or a field of view in degrees, depending on
// the flag.
struct CameraCase {
    int width;
    int height;
    bool orthographic;
    float before;
    float after;
};

class CameraAdapterTest : public ScreenFittingTest,
                          public ::testing::WithParamInterface<CameraCase> {};

// The measure is 1080 by 1920, a ratio of 0.5625. A screen of 1080 by 2400 has 0.45, and 0.5625 /
// 0.45 = 1.25, so 5 becomes 6.25 and 60 becomes 75. At 1200 by 1920 the screen is wider than the
// measure and the value stays.
TEST_P(CameraAdapterTest, WidensOnlyOnNarrowerScreens) {
    const CameraCase c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    auto& object = engine::GameObject::Create("camera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographic(c.orthographic);
    // Both values are set, but only the one that the camera's mode uses is compared.
    camera.SetOrthographicSize(c.before);
    camera.SetFieldOfView(c.before);
    object.AddComponent<Vyx::CameraAdapter>();
    engine::Engine::Instance().Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(c.orthographic ? camera.orthographicSize() : camera.fieldOfView(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraAdapterTest,
                         ::testing::Values(CameraCase{1080, 2400, true, 5.0f, 6.25f},
                                           CameraCase{1080, 1920, true, 5.0f, 5.0f},
                                           CameraCase{1200, 1920, true, 5.0f, 5.0f},
                                           CameraCase{1080, 2400, false, 60.0f, 75.0f}));

struct ImageCase {
    float imageWidth;
    float imageHeight;
    int screenWidth;
    int screenHeight;
    float width;
    float height;
};

class ImageAdapterTest : public ScreenFittingTest,
                         public ::testing::WithParamInterface<ImageCase> {};

// A square image of 100 by 100 has to grow to 1333 both ways, keeping its proportions, while the
// one of 750 by 1334 already covers both screens and keeps its size.
TEST_P(ImageAdapterTest, CoversTheScreenInTheImagesProportions) {
    const ImageCase c = GetParam();
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    auto& object = engine::GameObject::Create("bg");
    auto& image = object.AddComponent<engine::UiImage>(c.imageWidth, c.imageHeight);
    object.AddComponent<Vyx::ImageAdapter>();
    EXPECT_NEAR(image.width(), c.width, 0.01f);
    EXPECT_NEAR(image.height(), c.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Images, ImageAdapterTest,
                         ::testing::Values(ImageCase{750, 1334, 1080, 1920, 750, 1334},
                                           ImageCase{750, 1334, 1440, 1920, 750, 1334},
                                           ImageCase{100, 100, 1080, 1920, 1333, 1333}));

TEST_F(ScreenFittingTest, ImageAdapterWithoutAnImageChangesNothing) {
    auto& object = engine::GameObject::Create("bare");
    object.AddComponent<Vyx::ImageAdapter>();  // logged, no crash
    // With a height of 0 there is no ratio of width to height, and a plain division would give
    // infinity.
    auto& flat = engine::GameObject::Create("flat");
    auto& image = flat.AddComponent<engine::UiImage>(100.0f, 0.0f);
    flat.AddComponent<Vyx::ImageAdapter>();
    EXPECT_EQ(image.width(), 0.0f);
}

TEST_F(ScreenFittingTest, SortRenderCopiesTheParentsSorting) {
    auto& parent = engine::GameObject::Create("parent");
    auto& parentRenderer = parent.AddComponent<engine::MeshRenderer>();
    parentRenderer.SetSortingLayerID(3);
    parentRenderer.SetSortingOrder(12);
    auto& child = engine::GameObject::Create("child", parent.transform());
    auto& childRenderer = child.AddComponent<engine::MeshRenderer>();
    child.AddComponent<Vyx::SortRender>();
    // Without a parent there is nothing to copy, so the order set by hand has to survive the
    // frame.
    auto& orphan = engine::GameObject::Create("orphan");
    auto& orphanRenderer = orphan.AddComponent<engine::MeshRenderer>();
    orphanRenderer.SetSortingOrder(4);
    orphan.AddComponent<Vyx::SortRender>();
    engine::Engine::Instance().Frame(1.0f / 60);
    EXPECT_EQ(childRenderer.sortingLayerID(), 3);
    EXPECT_EQ(childRenderer.sortingOrder(), 12);
    EXPECT_EQ(orphanRenderer.sortingOrder(), 4);
}

}  // namespace

/*
 * Runs a headless start-up with the default services until the player holds the first cube, then
 * checks the cube and the formation around it. One frame counter runs through both waits, so a
 * start-up that stalls fails at a limit instead of looping on.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/boot/Bootstrap.h"
#include "game/play/Cube.h"
#include "game/play/CubeMgr.h"
#include "game/play/PlayHooks.h"
#include "sdk/GameTagHelper.h"
#include "sdk/SdkMgr.h"
#include "tables/CubeMatrixSettings.h"
#include "tests/boot/BootFixture.h"

namespace boottest {
namespace {

class StartUpPlayTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        Vyx::StartupServices::Use(Vyx::StartupServices::Defaults());
    }
    void TearDown() override {
        BootFixture::TearDown();
        Vyx::PlayHooks::Reset();
        // These flags are static and outlive the CubeMgr object, so they have to be cleared
        // separately.
        Vyx::CubeMgr::ResetFlags();
        Sdk::SdkMgr::ResetForTests();
        Vyx::GameTagHelper::ResetForTests();
        AppSettings::CubeMatrixSettings::ResetInstance();
        Vyx::StartupServices::Use(Vyx::StartupServices::Defaults());
    }
};

TEST_F(StartUpPlayTest, FromTheFirstSceneToTheFirstHeldCubeOverALaidOutFormation) {
    Vyx::Bootstrap::BringUpHeadless({dir_, 7});
    ASSERT_TRUE(engine::Physics::IsInstalled());
    int frames = 0;
    // Waits for the layout to begin before the next loop waits for it to end. Otherwise that loop
    // could see false too early and finish at once.
    while (Vyx::CubeMgr::Instance() == nullptr || !Vyx::CubeMgr::IsCreatingCubeMatrix) {
        ASSERT_LT(++frames, 60) << "the field and its formation start within a second";
        Frames(1);
    }
    Vyx::CubeMgr& field = *Vyx::CubeMgr::Instance();
    while (Vyx::CubeMgr::IsCreatingCubeMatrix) {
        // The counter carries over, so the 1800 frames, or 30 seconds, are counted from the
        // start-up.
        ASSERT_LT(++frames, 60 * 30) << "the formation is laid out";
        Frames(1);
    }
    Frames(30);
    ASSERT_NE(field.player(), nullptr) << "the first cube is handed out";
    EXPECT_TRUE(field.player()->IsControlling());
    // The held cube is left to physics, while the cubes of the formation below must be kinematic.
    EXPECT_FALSE(field.player()->Rigidbody()->isKinematic());
    ASSERT_FALSE(field.cubeList().empty());
    for (const auto& ref : field.cubeList()) {
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->Rigidbody()->isKinematic()) << "frozen until the first shot";
        // Accepts heights from -0.6 to 2.6.
        EXPECT_NEAR(ref->transform().localPosition().y, 1.0f, 1.6f);
    }
    EXPECT_TRUE(Vyx::CubeMgr::IsFirstShotCube);
}

}  // namespace
}  // namespace boottest

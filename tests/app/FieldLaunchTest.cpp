#include <gtest/gtest.h>

#include <sstream>

#include "app/FieldReader.h"
#include "app/InjectedPointer.h"
#include "app/ScriptDriver.h"
#include "app/ScriptReader.h"
#include "tests/play/PlayFixture.h"

namespace cl::app {
namespace {

/// The real field and touch input under the driver: what HeadlessGame wires, minus start-up.
class FieldGame : public GameView, public GameControl {
public:
    /// After the fixture's SetUp, which clears the hooks.
    void Attach() {
        Vyx::PlayHooks::Get().readPointer = [this] { return pointer_.Current(); };
    }

    std::int64_t FrameCount() const override { return 0; }
    double Time() const override { return 0.0; }
    std::vector<std::string> WindowsOnScreen() const override { return {}; }
    bool PhysicsRunning() const override { return false; }
    FieldFlags Flags() const override { return FieldReader::Flags(); }
    std::optional<HeldItem> Held() const override { return FieldReader::Held(); }
    std::vector<CubeState> Cubes() const override { return FieldReader::Cubes(); }
    std::string RecordJson() const override { return "{}"; }
    std::int64_t ServerTime() const override { return 0; }
    std::optional<UiElement> FindElement(const UiPath&) const override { return std::nullopt; }
    bool IsOverUi(double, double) const override { return false; }
    bool ReadyToLaunch() const override { return FieldReader::ReadyToLaunch(); }
    std::vector<SdkCall> TakeSdkCalls() override { return {}; }

    void Pointer(PointerPhase phase, double x, double y) override { pointer_.Queue(phase, x, y); }
    void RunFrame() override {
        engine::Engine::Instance().Frame(1.0f / 60.0f);
        pointer_.EndFrame();
    }
    void Pause(bool) override {}
    void Quit() override {}
    bool HasQuit() const override { return false; }
    void LowMemory() override {}

private:
    InjectedPointer pointer_;
};

class FieldLaunchTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        game.Attach();
    }

    void Play(const std::string& text) {
        std::ostringstream out;
        ScriptDriver(game, game, out).Run(ScriptReader::Parse(text, "s"));
    }

    FieldGame game;
};

TEST_F(FieldLaunchTest, LaunchSlidesTheHeldCubeToTheAskedPositionAndShootsIt) {
    LyingCube(8, {0.5f, 1.0f, 3.0f});  // resting on the floor
    Vyx::Cube& held = HeldCube(2);
    const auto before = FieldReader::Held();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->type, "Cube");
    EXPECT_EQ(before->number, 2);
    EXPECT_TRUE(FieldReader::ReadyToLaunch());

    Play("launch -1.25\n");
    // Real bodies: the floor's friction may turn the sliding cube aside by a hair.
    EXPECT_NEAR(held.transform().localPosition().x, -1.25f, 1e-2f);
    EXPECT_EQ(field->player(), nullptr);  // it left the launch line
    EXPECT_FALSE(FieldReader::ReadyToLaunch());
    EXPECT_EQ(data->ShotCubeCount(), 1);

    const auto cubes = FieldReader::Cubes();
    ASSERT_EQ(cubes.size(), 2u);  // creation order: the lying 8, then the launched 2
    EXPECT_EQ(cubes[0].number, 8);
    EXPECT_TRUE(cubes[0].lying);
    EXPECT_NEAR(cubes[0].pos.x, 0.5f, 1e-2f);  // settles onto the floor
    EXPECT_EQ(cubes[1].number, 2);
    EXPECT_FALSE(cubes[1].lying);
}

// The state object gives each cube's rotation within the field, whatever the field's own turn.
TEST_F(FieldLaunchTest, CubesReportTheirRotationInTheField) {
    field->transform().SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
    Vyx::Cube& cube = LyingCube(8, {0.5f, 1.0f, 3.0f});
    cube.transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    const auto cubes = FieldReader::Cubes();
    ASSERT_EQ(cubes.size(), 1u);
    EXPECT_NEAR(cubes[0].rot.x, 0.0f, 1e-3f);
    EXPECT_NEAR(cubes[0].rot.y, 90.0f, 1e-3f);
    EXPECT_NEAR(cubes[0].rot.z, 0.0f, 1e-3f);
}

TEST_F(FieldLaunchTest, ThePositionStaysWithinTheLane) {
    Vyx::Cube& held = HeldCube(4);
    Play("press 540 1500\nmove 1080 1500\n");
    // 540 px of travel is 2.7 units; the field stops the cube at its limit.
    EXPECT_FLOAT_EQ(held.transform().localPosition().x, field->limitDistance);
    EXPECT_EQ(field->player(), &held);
}

}  // namespace
}  // namespace cl::app

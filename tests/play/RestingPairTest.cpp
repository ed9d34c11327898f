#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/PlayTuning.h"
#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using engine::Vector3;
using Vyx::Cube;
using Vyx::CubeMgr;
namespace T = Vyx::PlayTuning;

// Boxes this close count as touching: what a player sees as two cubes face to face.
constexpr float kTouching = 0.02f;

class RestingPairTest : public PlayFixture {
protected:
    /// Lying cubes of equal numbers that touch, as "name-name" texts.
    std::vector<std::string> EqualPairsInContact() const {
        std::vector<std::string> pairs;
        std::vector<engine::Collider*> found;
        const Vector3 half = Vector3::one() * (T::kCubeSize * 0.5f + kTouching);
        for (const auto& ref : field->cubeList()) {
            const Cube* cube = ref.Get();
            if (cube == nullptr || cube->IsControlling()) {
                continue;
            }
            engine::Physics::OverlapBox(cube->transform().position(), half,
                                        cube->transform().rotation(),
                                        engine::LayerMask::GetMask({"Cube"}), found);
            for (const engine::Collider* collider : found) {
                const auto* other = collider->gameObject().GetComponent<Cube>();
                if (other != nullptr && other != cube && !other->IsControlling() &&
                    other->Number() == cube->Number() && other < cube) {
                    pairs.push_back(other->gameObject().name() + "-" +
                                    cube->gameObject().name() + " (" +
                                    std::to_string(cube->Number()) + ")");
                }
            }
        }
        return pairs;
    }

    /// No cube merging and every one slower than 0.1 units/s, for half a second.
    bool WaitUntilStill(float seconds) {
        int stillFrames = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Frames(1);
            bool still = true;
            for (const auto& ref : field->allCubeList()) {
                const Cube* cube = ref.Get();
                if (cube != nullptr && !cube->IsControlling() &&
                    (cube->IsMerging() || cube->Velocity().magnitude() >= 0.1f)) {
                    still = false;
                    break;
                }
            }
            stillFrames = still ? stillFrames + 1 : 0;
            if (stillFrames >= 30) {
                return true;
            }
        }
        return false;
    }

    /// Waits for a held cube that may be launched, starting a new game when one ends.
    void WaitForHand() {
        for (int frame = 0; frame < 600; ++frame) {
            if (data->IsGameOver()) {
                field->Restart(1);
            }
            const auto* held = dynamic_cast<const Cube*>(field->player());
            if (held != nullptr && !CubeMgr::IsCreatingCubeMatrix && !CubeMgr::isPlayingBornAnim) {
                return;
            }
            Frames(1);
        }
        FAIL() << "no cube handed out";
    }
};

struct PreparedPair {
    const char* name;
    Vector3 second;       // where the second cube lies; the first lies at (0, 1, 3)
    float secondTurnY;    // degrees about the vertical
    int secondNumber;
    bool contactSkipped;  // the pair meets while the second one still merges
    bool merges;
};

// Prepared fields on the real lane and bodies: a pair at rest in contact merges, whether the
// physics reported the contact or not; pairs apart or unequal stay as they are.
TEST_F(RestingPairTest, APairAtRestInContactMergesHoweverItCameToRest) {
    const PreparedPair cases[] = {
        {"face to face, a hair apart", {1.004f, 1.0f, 3.0f}, 0.0f, 8, false, true},
        {"edge on face, a hair apart", {0.5f + 0.70711f + 0.003f, 1.0f, 3.0f}, 45.0f, 8, false, true},
        {"face to face, met while merging, fell asleep", {1.0f, 1.0f, 3.0f}, 0.0f, 8, true, true},
        {"on top, met while merging", {0.0f, 2.0f, 3.0f}, 0.0f, 8, true, true},
        {"a formation gap apart", {1.04f, 1.0f, 3.0f}, 0.0f, 8, false, false},
        {"touching, unequal", {1.0f, 1.0f, 3.0f}, 0.0f, 16, true, false},
    };
    for (const PreparedPair& c : cases) {
        SCOPED_TRACE(c.name);
        const int scoreBefore = data->Score();
        LyingCube(8, {0.0f, 1.0f, 3.0f});
        Cube& second = LyingCube(c.secondNumber, c.second);
        second.transform().SetLocalEulerAngles({0.0f, c.secondTurnY, 180.0f});
        if (c.contactSkipped) {
            second.SetIsMerging(true);
            Seconds(3.0f);  // long enough for both to fall asleep against each other
            EXPECT_EQ(data->Score(), scoreBefore) << "no merge while one merges";
            second.SetIsMerging(false);
        }
        Seconds(2.0f);
        if (c.merges) {
            EXPECT_EQ(data->Score(), scoreBefore + 16);
            EXPECT_EQ(LiveCubes(), 1u);
        } else {
            EXPECT_EQ(data->Score(), scoreBefore);
            EXPECT_EQ(LiveCubes(), 2u);
        }
        field->Clear();
        Frames(1);
    }
}

// Random launches over several seeds, as players make them: whenever the lane has come to rest,
// no two equal cubes touch.
TEST_F(RestingPairTest, AfterRandomLaunchesNoEqualCubesRestInContact) {
    constexpr int kSeeds = 4;
    constexpr int kLaunchesPerSeed = 60;
    int checked = 0;
    std::vector<std::string> found;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        engine::Random::Seed(seed);
        field->Restart(1);
        for (int launch = 0; launch < kLaunchesPerSeed; ++launch) {
            WaitForHand();
            const float x = engine::Random::Range(-T::kLimitDistance, T::kLimitDistance);
            field->MoveX(x - field->player()->transform().localPosition().x);
            field->ShotCube();
            if (!WaitUntilStill(6.0f) || data->IsGameOver()) {
                continue;
            }
            ++checked;
            for (const std::string& pair : EqualPairsInContact()) {
                found.push_back("seed " + std::to_string(seed) + ", launch " +
                                std::to_string(launch) + ": " + pair);
            }
        }
    }
    EXPECT_GT(checked, kSeeds * kLaunchesPerSeed / 2) << "most launches came to rest";
    EXPECT_TRUE(found.empty()) << found.size() << " resting equal pairs, first: " << found.front();
}

}  // namespace
}  // namespace playtest

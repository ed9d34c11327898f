/*
 * Checks which clip, volume and music flag SoundMgr hands on for each cue. The fixture puts a
 * recording function in place of the output, so a cue ends up as one entry in played, in call
 * order, and can be compared as plain data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fx/SoundMgr.h"

namespace {

using Vyx::SoundMgr;

struct Played {
    std::string clip;
    float volume;
    bool music;
};

class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundMgr::SetOutput([this](const std::string& clip, float volume, bool music) {
            played.push_back({clip, volume, music});
        });
    }
    // The recorder captures this fixture, so it must be taken out before the fixture goes.
    void TearDown() override { SoundMgr::SetOutput({}); }

    std::vector<Played> played;
};

TEST_F(SoundMgrTest, MergeCountPicksTheCue) {
    // Counts below 1 fall to the first clip and counts above 3 stay on the third: -1 gives Merge1,
    // 9 gives Merge3.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Sound/Merge1"}, {1, "Sound/Merge1"}, {2, "Sound/Merge2"},
        {3, "Sound/Merge3"}, {9, "Sound/Merge3"}, {-1, "Sound/Merge1"}};
    for (const auto& [count, clip] : cases) {
        played.clear();
        SoundMgr::PlayMerge(count);
        ASSERT_EQ(played.size(), 1u) << count;
        EXPECT_EQ(played[0].clip, clip) << count;
    }
}

TEST_F(SoundMgrTest, CuesPlayAsEffectsAtFullVolumeAndBgmAsMusic) {
    SoundMgr::PlayShotCube();
    SoundMgr::PlayShotBomb();
    SoundMgr::PlayShotMagent();
    SoundMgr::PlayBomb();
    SoundMgr::PlayMagent();
    SoundMgr::PlayBGM();
    const std::vector<std::string> clips = {"Sound/ShotCube", "Sound/ShotBomb", "Sound/ShotMagent",
                                            "Sound/Bomb",     "Sound/Magent",   "Sound/BGM"};
    ASSERT_EQ(played.size(), clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(played[i].clip, clips[i]);
        EXPECT_FLOAT_EQ(played[i].volume, 1.0f);
        EXPECT_EQ(played[i].music, i + 1 == clips.size());
    }
}

}  // namespace

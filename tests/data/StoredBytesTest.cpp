// Players' files hold exactly these bytes: the writers may get faster, never different.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/SaveData.h"
#include "engine/PreferenceStore.h"
#include "tests/data/PrefsFixture.h"

namespace {

using engine::PlayerPrefs;
using Vyx::SaveData;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A full field plus one cube of awkward floats: negative zero, tiny, huge, the smallest
// subnormal and a value past float precision.
SaveData RecordWith101Cubes() {
    SaveData record;
    record.score = 123456;
    record.bestScore = 654321;
    record.lastRecordTimeStamp = 1766444400000;
    record.playerItemType = Vyx::ItemType::Magent;
    record.curNormalMaritxIndex = 7;
    for (int i = 0; i < 100; ++i) {
        const float f = static_cast<float>(i);
        record.cubeMatrixData.emplace_back(2 << (i % 12), -1.7f + 0.034f * f, 0.5f + 0.01f * f,
                                           0.13f * f, 0.5f * f, 90.0f + f, 0.25f * f);
    }
    record.cubeMatrixData.emplace_back(1048576, -0.0f, 1e-7f, 1e20f, 1e-45f, -359.99997f,
                                       16777217.0f);
    return record;
}

class StoredBytesTest : public testsupport::PrefsFixture {};

// The fixture was written before the save path was optimised and checked with Python's json
// and base64 modules.
TEST_F(StoredBytesTest, ASavedRecordWritesTheSameFileAsBefore) {
    const std::string expected =
        ReadText(std::filesystem::path(CUBELANE_DATA_FIXTURES) / "record-101-cubes.prefs.json");
    ASSERT_FALSE(expected.empty());
    PlayerPrefs::SetInt("Music", 1);
    PlayerPrefs::SetFloat("Volume", 0.8f);
    RecordWith101Cubes().Save();
    EXPECT_EQ(ReadText(dir_ / "prefs.json"), expected);
}

TEST_F(StoredBytesTest, TheStoredRecordLoadsBackUnchanged) {
    SaveData saved = RecordWith101Cubes();
    saved.cubeMatrixData.back().num = 2;  // no cube carries 1048576: load would drop that one
    saved.Save();
    const SaveData loaded = SaveData::Load();
    EXPECT_EQ(loaded.cubeMatrixData, saved.cubeMatrixData);
    EXPECT_EQ(loaded.ToJson(), saved.ToJson());
}

}  // namespace

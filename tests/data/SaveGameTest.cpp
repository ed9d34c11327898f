/*
 * Checks how the save record is written to the preference store and read back. Saving turns the
 * record into JSON and encodes it twice in Base64; loading accepts that form or plain JSON. Bad
 * input ends in one of two ways: a single unusable value or cube is repaired or dropped with a
 * warning, while text that cannot be read as a record gives a fresh record, one error line and a
 * numbered copy of the text. Most tests put a text under KEY, capture the log, call Load and
 * compare both the record and the log lines. The capture is made just before the load so that it
 * holds that load's lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "data/SaveData.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "tests/data/PrefsFixture.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using Vyx::SaveData;

// Spelled out instead of taken from SaveData::KEY(), so a change to the key, which would cut
// players off from their stored records, fails a test.
const std::string KEY = "PlayerPrefs_Persist_Data_SaveData";
// A load error is this text, then a description with the error's type and details, then ",
// Message: " and the bare message.
const std::string LOAD_ERROR = "velbrook Load获取存档数据出错:";

// Written out field by field, in record order, with one cube.
const std::string ONE_CUBE_JSON =
    R"({"isFirstLogin":true,"cubeNumber":1,"unLockCubeNumber":1,"IsUnLockcubeMax1024k":false,)"
    R"("score":0,"bestScore":120,"historyPlayTime":0,"shotCubeCount":0,"shotCubeToTalCount":0,)"
    R"("shotBombCount":0,"shotBombTotalCount":0,"shotMagentCount":0,"shotMagentTotalCount":0,)"
    R"("mergeCubeCount":0,"mergeCubeTotalCount":0,"localization":0,"isVibrate":true,)"
    R"("SkinConfig":0,"skinId":0,"unLockSkinFlag":0,"isFirstMerge128":true,)"
    R"("isFirstMerge256":true,"isFirstCreate2048":true,"isFirstCreate32768":true,)"
    R"("isFirstCreate524288":true,"bombCount":0,"magentCount":0,"lastRewardBomb":false,)"
    R"("curNormalMaritxIndex":-1,"curHighMatrixIndex":-1,"curMatrixType":0,)"
    R"("cubeMatrixData":[{"num":8,"pos":{"x":1.7,"y":0.5,"z":12.25},)"
    R"("rotation":{"x":0.0,"y":90.0,"z":-0.1}}],"playerItemType":1,"playerNumber":0,)"
    R"("isGameOver":false,"isFinishEvaluateGuide10":false,"isFinishEvaluateGuide14":false,)"
    R"("isFinishEvaluateGuide":false,"todayPlayTime":0,"lastRecordTimeStamp":1766444400000,)"
    R"("hasShowBombGuide":false,"hasShowMagentGuide":false,"hasUseBomb":false,)"
    R"("hasUseMagent":false})";

// ONE_CUBE_JSON encoded twice with an independent Base64 tool.
const std::string ONE_CUBE_STORED =
    "ZXlKcGMwWnBjbk4wVEc5bmFXNGlPblJ5ZFdVc0ltTjFZbVZPZFcxaVpYSWlPakVzSW5WdVRHOWphME4xWW1WT2RXMW"
    "laWElpT2pFc0lrbHpWVzVNYjJOclkzVmlaVTFoZURFd01qUnJJanBtWVd4elpTd2ljMk52Y21VaU9qQXNJbUpsYzNS"
    "VFkyOXlaU0k2TVRJd0xDSm9hWE4wYjNKNVVHeGhlVlJwYldVaU9qQXNJbk5vYjNSRGRXSmxRMjkxYm5RaU9qQXNJbk"
    "5vYjNSRGRXSmxWRzlVWVd4RGIzVnVkQ0k2TUN3aWMyaHZkRUp2YldKRGIzVnVkQ0k2TUN3aWMyaHZkRUp2YldKVWIz"
    "UmhiRU52ZFc1MElqb3dMQ0p6YUc5MFRXRm5aVzUwUTI5MWJuUWlPakFzSW5Ob2IzUk5ZV2RsYm5SVWIzUmhiRU52ZF"
    "c1MElqb3dMQ0p0WlhKblpVTjFZbVZEYjNWdWRDSTZNQ3dpYldWeVoyVkRkV0psVkc5MFlXeERiM1Z1ZENJNk1Dd2li"
    "RzlqWVd4cGVtRjBhVzl1SWpvd0xDSnBjMVpwWW5KaGRHVWlPblJ5ZFdVc0lsTnJhVzVEYjI1bWFXY2lPakFzSW5Ocm"
    "FXNUpaQ0k2TUN3aWRXNU1iMk5yVTJ0cGJrWnNZV2NpT2pBc0ltbHpSbWx5YzNSTlpYSm5aVEV5T0NJNmRISjFaU3dp"
    "YVhOR2FYSnpkRTFsY21kbE1qVTJJanAwY25WbExDSnBjMFpwY25OMFEzSmxZWFJsTWpBME9DSTZkSEoxWlN3aWFYTk"
    "dhWEp6ZEVOeVpXRjBaVE15TnpZNElqcDBjblZsTENKcGMwWnBjbk4wUTNKbFlYUmxOVEkwTWpnNElqcDBjblZsTENK"
    "aWIyMWlRMjkxYm5RaU9qQXNJbTFoWjJWdWRFTnZkVzUwSWpvd0xDSnNZWE4wVW1WM1lYSmtRbTl0WWlJNlptRnNjMl"
    "VzSW1OMWNrNXZjbTFoYkUxaGNtbDBlRWx1WkdWNElqb3RNU3dpWTNWeVNHbG5hRTFoZEhKcGVFbHVaR1Y0SWpvdE1T"
    "d2lZM1Z5VFdGMGNtbDRWSGx3WlNJNk1Dd2lZM1ZpWlUxaGRISnBlRVJoZEdFaU9sdDdJbTUxYlNJNk9Dd2ljRzl6SW"
    "pwN0luZ2lPakV1Tnl3aWVTSTZNQzQxTENKNklqb3hNaTR5Tlgwc0luSnZkR0YwYVc5dUlqcDdJbmdpT2pBdU1Dd2ll"
    "U0k2T1RBdU1Dd2llaUk2TFRBdU1YMTlYU3dpY0d4aGVXVnlTWFJsYlZSNWNHVWlPakVzSW5Cc1lYbGxjazUxYldKbG"
    "NpSTZNQ3dpYVhOSFlXMWxUM1psY2lJNlptRnNjMlVzSW1selJtbHVhWE5vUlhaaGJIVmhkR1ZIZFdsa1pURXdJanBt"
    "WVd4elpTd2lhWE5HYVc1cGMyaEZkbUZzZFdGMFpVZDFhV1JsTVRRaU9tWmhiSE5sTENKcGMwWnBibWx6YUVWMllXeD"
    "FZWFJsUjNWcFpHVWlPbVpoYkhObExDSjBiMlJoZVZCc1lYbFVhVzFsSWpvd0xDSnNZWE4wVW1WamIzSmtWR2x0WlZO"
    "MFlXMXdJam94TnpZMk5EUTBOREF3TURBd0xDSm9ZWE5UYUc5M1FtOXRZa2QxYVdSbElqcG1ZV3h6WlN3aWFHRnpVMm"
    "h2ZDAxaFoyVnVkRWQxYVdSbElqcG1ZV3h6WlN3aWFHRnpWWE5sUW05dFlpSTZabUZzYzJVc0ltaGhjMVZ6WlUxaFoy"
    "VnVkQ0k2Wm1Gc2MyVjk=";

// The fields set here differ from their defaults, so a field lost on the way in or out shows up.
// Values such as 1.7f and -0.1f also show that floats are written in their short form and not with
// the digits of the nearest double.
SaveData OneCubeRecord() {
    SaveData record;
    record.bestScore = 120;
    record.cubeMatrixData.emplace_back(8, 1.7f, 0.5f, 12.25f, 0.0f, 90.0f, -0.1f);
    record.playerItemType = Vyx::ItemType::Bomb;
    record.lastRecordTimeStamp = 1766444400000;
    return record;
}

class SaveGameTest : public testsupport::PrefsFixture {};

TEST_F(SaveGameTest, KeyIsPrefixAndTypeName) {
    EXPECT_EQ(SaveData::KEY(), KEY);
}

TEST_F(SaveGameTest, ARecordWithOneCubeIsStoredAsItsJsonEncodedTwice) {
    const SaveData record = OneCubeRecord();
    // Comparing the JSON before the stored text tells a wrong field or a wrong order apart from a
    // wrong encoding.
    EXPECT_EQ(record.ToJson(), ONE_CUBE_JSON);
    OneCubeRecord().Save();
    EXPECT_EQ(PlayerPrefs::GetString(KEY), ONE_CUBE_STORED);
    // The save reaches the file, not only the store in memory.
    EXPECT_EQ(engine::PreferenceStore(dir_ / "prefs.json").GetString(KEY), ONE_CUBE_STORED);
}

TEST_F(SaveGameTest, TheStoredTextLoadsBackIntoTheSameRecord) {
    PlayerPrefs::SetString(KEY, ONE_CUBE_STORED);
    engine::LogCapture log;
    const SaveData loaded = SaveData::Load();
    // A sound record loads without a word in the log; even a warning would fail here.
    EXPECT_EQ(log.Lines().size(), 0u);
    ASSERT_EQ(loaded.cubeMatrixData.size(), 1u);
    EXPECT_EQ(loaded.cubeMatrixData[0], Vyx::CubeMatrix(8, 1.7f, 0.5f, 12.25f, 0.0f, 90.0f, -0.1f));
    EXPECT_EQ(loaded.playerItemType, Vyx::ItemType::Bomb);
    EXPECT_EQ(loaded.lastRecordTimeStamp, 1766444400000);
    // Writing the loaded record out again compares every written field at once, beyond the few
    // checked by name above.
    EXPECT_EQ(loaded.ToJson(), ONE_CUBE_JSON);
}

// "{}" becomes "e30=" after one pass and "ZTMwPQ==" after the second. Decoding "e30=" fails
// because its first pass gives "{}", whose length of 2 is no valid Base64 length for the second
// pass.
TEST_F(SaveGameTest, DoubleBase64HelpersAreInverse) {
    EXPECT_EQ(SaveData::Base64Encode("{}"), "ZTMwPQ==");
    EXPECT_EQ(SaveData::Base64Decode("ZTMwPQ=="), "{}");
    EXPECT_EQ(SaveData::Base64Decode("e30="), std::nullopt);  // "{}" encoded only once
}

// An empty value, a value of nothing but white space and an absent key all count as no record yet,
// and not as a damaged one. The records are compared through ToJson, which covers every field that
// is written.
TEST_F(SaveGameTest, NothingOrBlankStoredGivesAFreshRecordSilently) {
    for (const char* stored : {"", " \t\n"}) {
        PlayerPrefs::SetString(KEY, stored);
        engine::LogCapture log;
        EXPECT_EQ(SaveData::Load().ToJson(), SaveData().ToJson());
        EXPECT_EQ(log.Lines().size(), 0u) << '"' << stored << '"';
    }
    PlayerPrefs::DeleteKey(KEY);
    EXPECT_EQ(SaveData::Load().ToJson(), SaveData().ToJson());
}

TEST_F(SaveGameTest, PlainJsonLoadsAndTheNextSaveStoresItEncoded) {
    PlayerPrefs::SetString(KEY, R"({"bestScore":120,"bombCount":3})");
    SaveData record = SaveData::Load();
    EXPECT_EQ(record.bestScore, 120);
    EXPECT_EQ(record.bombCount, 3);
    // The record is saved unchanged, so the stored text moves from plain JSON to the double
    // encoding while its content stays the same.
    record.Save();
    const std::string stored = PlayerPrefs::GetString(KEY);
    EXPECT_EQ(SaveData::Base64Decode(stored), record.ToJson());
    EXPECT_EQ(SaveData::Load().bestScore, 120);
    record.Save();
    EXPECT_EQ(PlayerPrefs::GetString(KEY), stored);  // no change, same text
}

TEST_F(SaveGameTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // "IsVibrate" is not "isVibrate": names match exactly, so vibration stays on.
    PlayerPrefs::SetString(
        KEY, R"({"bestScore":7,"unknown":[1,{"a":null}],"IsVibrate":false,"cubeMatrixData":[]})");
    // Neither the unknown member nor the one that differs in case may produce a log line.
    engine::LogCapture log;
    const SaveData record = SaveData::Load();
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(record.bestScore, 7);
    EXPECT_TRUE(record.isVibrate);
    EXPECT_TRUE(record.isFirstMerge128);
    EXPECT_EQ(record.curNormalMaritxIndex, -1);
    EXPECT_TRUE(record.cubeMatrixData.empty());

    // The exact name does switch vibration off, which shows that the check above passed because of
    // the spelling and not because the member is never read.
    PlayerPrefs::SetString(KEY, R"({"isVibrate":false})");
    EXPECT_FALSE(SaveData::Load().isVibrate);
}

// The constructor takes the number, then x, y and z of the position, then those of the rotation. A
// pos with y alone keeps its 1 and fills x and z with 0, and a cube without pos or rotation gets
// zeros throughout.
TEST_F(SaveGameTest, CubesWithMissingPartsTakeZeroes) {
    PlayerPrefs::SetString(KEY, R"({"cubeMatrixData":[{"num":4,"pos":{"y":1}},{"num":2}]})");
    const SaveData record = SaveData::Load();
    ASSERT_EQ(record.cubeMatrixData.size(), 2u);
    EXPECT_EQ(record.cubeMatrixData[0], Vyx::CubeMatrix(4, 0, 1, 0, 0, 0, 0));
    EXPECT_EQ(record.cubeMatrixData[1], Vyx::CubeMatrix(2, 0, 0, 0, 0, 0, 0));
}

// A cube that cannot stand anywhere costs only itself: the rest of the field and the record load.
TEST_F(SaveGameTest, CubesWithUnusablePlacesAreDroppedNamingTheMember) {
    struct Case {
        const char* cube;
        std::string warning;
    };
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so it is caught
    // when the value is narrowed. A pos that is null is also refused, unlike a pos that is absent,
    // which means zeros. The index in each warning is the cube's place in the stored list.
    const std::vector<Case> cases = {
        {R"({"num":4,"pos":{"x":1e308,"y":0,"z":0}})",
         R"(member "cubeMatrixData[1].pos.x" is out of range (value 1e+308))"},
        {R"({"num":4,"pos":{"x":0,"y":-1e39}})",
         R"(member "cubeMatrixData[1].pos.y" is out of range (value -1e+39))"},
        {R"({"num":4,"rotation":{"z":1e39}})",
         R"(member "cubeMatrixData[1].rotation.z" is out of range (value 1e+39))"},
        {R"({"num":4,"pos":null})",
         R"(member "cubeMatrixData[1].pos" must be an object, not null (value null))"},
        {R"({"num":4,"rotation":[0,0,0]})",
         R"(member "cubeMatrixData[1].rotation" must be an object, not array (array of size 3))"},
        {R"({"num":4,"pos":{"x":"a"}})",
         R"(member "cubeMatrixData[1].pos.x" must be a number, not string (value "a"))"},
        {R"({"num":4,"pos":{"z":null}})",
         R"(member "cubeMatrixData[1].pos.z" must be a number, not null (value null))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cube);
        // The bad cube stands between two good ones, so the test sees that the loader goes on
        // after it and that the survivors keep their order.
        PlayerPrefs::SetString(KEY, std::string(R"({"bestScore":77,"bombCount":3,)") +
                                        R"("cubeMatrixData":[{"num":2,"pos":{"y":1}},)" + c.cube +
                                        R"(,{"num":8,"pos":{"z":2}}]})");
        engine::LogCapture log;
        const SaveData record = SaveData::Load();
        EXPECT_EQ(record.bestScore, 77);
        EXPECT_EQ(record.bombCount, 3);
        ASSERT_EQ(record.cubeMatrixData.size(), 2u);
        EXPECT_EQ(record.cubeMatrixData[0], Vyx::CubeMatrix(2, 0, 1, 0, 0, 0, 0));
        EXPECT_EQ(record.cubeMatrixData[1], Vyx::CubeMatrix(8, 0, 0, 2, 0, 0, 0));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "SaveData: " + c.warning + "; that cube is dropped"))
            << (log.Lines().empty() ? "(no line)" : log.Lines()[0].text);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // Dropping a cube is a repair and not a failed load, so no copy of the stored text is
        // made.
        EXPECT_FALSE(PlayerPrefs::HasKey(KEY + ".broken.1")) << "nothing was set aside";
    }
}

// Thousands of dropped cubes are named a few at a time, then counted in one line.
TEST_F(SaveGameTest, ThousandsOfDroppedCubesAreNamedAFewAtATime) {
    // The reason is the last word of the summary line: a null pos is counted under places and the
    // number 3, which is no cube number, under numbers.
    struct Dropped {
        const char* cube;
        const char* reason;
    };
    for (const Dropped& c :
         {Dropped{R"({"num":2,"pos":null})", "places"}, Dropped{R"({"num":3})", "numbers"}}) {
        SCOPED_TRACE(c.cube);
        std::string cubes;
        for (int i = 0; i < 2000; ++i) {
            cubes += std::string(i == 0 ? "" : ",") + c.cube;
        }
        // The one good cube comes after all 2000 bad ones, so it survives only if the loader reads
        // the list to its end.
        PlayerPrefs::SetString(KEY, R"({"cubeMatrixData":[)" + cubes + R"(,{"num":4}]})");
        engine::LogCapture log;
        const SaveData record = SaveData::Load();
        ASSERT_EQ(record.cubeMatrixData.size(), 1u);
        EXPECT_EQ(record.cubeMatrixData[0].num, 4);
        // The limit covers the cubes that are named and the summary line together, so a badly
        // damaged record cannot flood the log.
        EXPECT_LE(log.Count(LogLevel::Warning), 6u);
        EXPECT_TRUE(log.Has(
            LogLevel::Warning,
            std::string("SaveData: 2000 stored cubes in all were dropped for their ") + c.reason));
    }
}

// One case of a repair: the member as it stands in the JSON, the warning it must cause, and a
// check on the loaded record. The check is a function because the cases look at different fields.
struct Repaired {
    const char* stored;  // members of the stored record
    std::string warning;
    std::function<bool(const SaveData&)> holds;
};

// Values of the right kind that would break the game are repaired one by one; the rest of the
// record is kept.
TEST_F(SaveGameTest, ValuesThatWouldBreakTheGameAreRepairedNamingTheMember) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Negative counters and stamps become 0, and a matrix index below -1 becomes -1, its value for
    // none chosen. The largest cube ever goes down to a power of two: 3000 becomes 2048, and
    // 1073741824 stops at 524288. A cube on the field is dropped instead of changed, as with
    // 1048576, the next power of two above 524288.
    const std::vector<Repaired> cases = {
        {R"("shotCubeCount":-100000)", R"(SaveData: member "shotCubeCount" is -100000, using 0)",
         [](const SaveData& r) { return r.shotCubeCount == 0; }},
        {R"("score":-5)", R"(SaveData: member "score" is -5, using 0)",
         [](const SaveData& r) { return r.score == 0; }},
        {R"("bombCount":-1)", R"(SaveData: member "bombCount" is -1, using 0)",
         [](const SaveData& r) { return r.bombCount == 0; }},
        {R"("todayPlayTime":-2147483648)",
         R"(SaveData: member "todayPlayTime" is -2147483648, using 0)",
         [](const SaveData& r) { return r.todayPlayTime == 0; }},
        {R"("curNormalMaritxIndex":-7)",
         R"(SaveData: member "curNormalMaritxIndex" is -7, using -1)",
         [](const SaveData& r) { return r.curNormalMaritxIndex == -1; }},
        {R"("lastRecordTimeStamp":-1)", R"(SaveData: member "lastRecordTimeStamp" is -1, using 0)",
         [](const SaveData& r) { return r.lastRecordTimeStamp == 0; }},
        {R"("unLockCubeNumber":1073741824)",
         R"(SaveData: member "unLockCubeNumber" is 1073741824, using 524288)",
         [](const SaveData& r) { return r.unLockCubeNumber == 524288; }},
        {R"("unLockCubeNumber":3000)", R"(SaveData: member "unLockCubeNumber" is 3000, using 2048)",
         [](const SaveData& r) { return r.unLockCubeNumber == 2048; }},
        {R"("cubeNumber":-4)", R"(SaveData: member "cubeNumber" is -4, using 0)",
         [](const SaveData& r) { return r.cubeNumber == 0; }},
        {R"("playerNumber":6)", R"(SaveData: member "playerNumber" is 6, using 0)",
         [](const SaveData& r) { return r.playerNumber == 0; }},
        {R"("cubeMatrixData":[{"num":8},{"num":1073741824},{"num":-2},{"num":16}])",
         R"(SaveData: member "cubeMatrixData[1].num" is 1073741824, not a cube number; that cube is dropped)",
         [](const SaveData& r) {
             // The cube with -2 is dropped along with the one named in the warning, so the fourth
             // stored cube ends up second.
             return r.cubeMatrixData.size() == 2 && r.cubeMatrixData[0].num == 8 &&
                    r.cubeMatrixData[1].num == 16;
         }},
        {R"("cubeMatrixData":[{"num":1048576}])",
         R"(SaveData: member "cubeMatrixData[0].num" is 1048576, not a cube number; that cube is dropped)",
         [](const SaveData& r) { return r.cubeMatrixData.empty(); }},
    };
    for (const Repaired& c : cases) {
        SCOPED_TRACE(c.stored);
        // bestScore is in every case as a witness: it must come through untouched while its
        // neighbour is repaired.
        PlayerPrefs::SetString(KEY, std::string(R"({"bestScore":77,)") + c.stored + "}");
        engine::LogCapture log;
        const SaveData record = SaveData::Load();
        EXPECT_TRUE(c.holds(record));
        EXPECT_EQ(record.bestScore, 77) << "the rest of the record is kept";
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning))
            << (log.Lines().empty() ? "(no line)" : log.Lines()[0].text);
        // A repair is reported as a warning; an error line would mean the whole record had been
        // given up.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
    // Limits that are sound stay as they are, silently.
    PlayerPrefs::SetString(KEY, R"({"score":2147483647,"cubeNumber":524288,"playerNumber":2,)"
                                R"("curHighMatrixIndex":-1,"unLockCubeNumber":1})");
    // The captures inside the loop have ended, so this one sees the last load alone. It must stay
    // empty, since the largest int, the cube number 524288 and the index -1 all lie within their
    // limits.
    engine::LogCapture log;
    const SaveData record = SaveData::Load();
    EXPECT_EQ(record.score, kMax);
    EXPECT_EQ(record.cubeNumber, 524288);
    EXPECT_EQ(record.playerNumber, 2);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SaveGameTest, AnUnknownHeldItemBecomesACubeAndKeepsTheRest) {
    // 7 has the right JSON type but names no known item, so it is repaired like an out-of-range
    // number and the best score survives.
    PlayerPrefs::SetString(KEY, R"({"bestScore":50,"playerItemType":7})");
    engine::LogCapture log;
    const SaveData record = SaveData::Load();
    EXPECT_EQ(record.playerItemType, Vyx::ItemType::Cube);
    EXPECT_EQ(record.bestScore, 50);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "SaveData: unknown playerItemType 7, using Cube"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// One text that cannot be loaded. The name becomes the end of the test's name, so it must be
// unique and made of letters, digits or underscores. The description includes the error's type and
// details such as the layer or the value, and the message is the same error without them.
struct Unreadable {
    const char* name;
    std::string stored;
    std::string description;
    std::string message;

    friend void PrintTo(const Unreadable& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds just the parameter. TestWithParam would bring a second ::testing::Test
// base next to the one in PrefsFixture, and the class could not be used as a fixture.
class SaveGameLoadErrors : public testsupport::PrefsFixture,
                           public ::testing::WithParamInterface<Unreadable> {};

TEST_P(SaveGameLoadErrors, LogTheFailureAndGiveAFreshRecordKeepingTheStoredText) {
    const Unreadable& c = GetParam();
    PlayerPrefs::SetString(KEY, c.stored);
    engine::LogCapture log;
    const SaveData record = SaveData::Load();
    // A failed load hands out a full set of defaults and nothing of what was read before the
    // error.
    EXPECT_EQ(record.ToJson(), SaveData().ToJson());
    EXPECT_TRUE(log.Has(LogLevel::Error, LOAD_ERROR + c.description + ", Message: " + c.message))
        << (log.Lines().empty() ? "(no line)" : log.Lines()[0].text);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The text stays under its own key as well as in the copy, so loading by itself loses nothing;
    // a later Save would overwrite the first of the two.
    EXPECT_EQ(PlayerPrefs::GetString(KEY), c.stored);
    EXPECT_EQ(PlayerPrefs::GetString(KEY + ".broken.1"), c.stored);
}

// Each corruption is kept under a key of its own; a later one never replaces an earlier one,
// and only the newest few stay.
TEST_F(SaveGameTest, EveryUnreadableRecordIsKeptUnderANewNumberedKey) {
    const std::string brokenKey = KEY + ".broken.";
    // Stores a damaged text, loads it and returns the last log line, which comes after the error
    // and names the key of the copy.
    const auto corrupt = [&](const std::string& stored) {
        PlayerPrefs::SetString(KEY, stored);
        engine::LogCapture log;
        SaveData::Load();
        return log.Lines().back().text;  // where the text went
    };
    // The texts all start with a brace that is never closed, so each is read as JSON and fails to
    // parse. Their different words tell the copies apart.
    EXPECT_EQ(corrupt("{first"), "The unreadable record is kept under " + brokenKey + "1");
    corrupt("{second");
    EXPECT_EQ(PlayerPrefs::GetString(brokenKey + "1"), "{first");
    EXPECT_EQ(PlayerPrefs::GetString(brokenKey + "2"), "{second");

    // The same text again is not kept twice.
    EXPECT_EQ(corrupt("{second"), "The unreadable record is already kept under " + brokenKey + "2");
    // A game started again and again with the same damaged record must not push older copies out
    // with duplicates.
    EXPECT_FALSE(PlayerPrefs::HasKey(brokenKey + "3"));

    // With these three there have been five different texts. Numbers 1 and 2 make room, while 3 to
    // 5 keep the numbers they were given.
    for (int i = 3; i <= 5; ++i) {
        corrupt("{number " + std::to_string(i));
    }
    EXPECT_EQ(PlayerPrefs::Store().KeysStartingWith(brokenKey),
              (std::vector<std::string>{brokenKey + "3", brokenKey + "4", brokenKey + "5"}));
    EXPECT_EQ(PlayerPrefs::GetString(brokenKey + "5"), "{number 5");
}

// A key numbered by hand with the highest number there is cannot make the next copy wrap
// round onto an earlier one.
TEST_F(SaveGameTest, AKeptRecordAtTheLastNumberNeverMakesALaterCopyReplaceAnEarlierOne) {
    const std::string brokenKey = KEY + ".broken.";
    // This is the largest unsigned 64-bit number, 2 to the power 64 minus 1. Adding one to it
    // gives 0, so numbering cannot simply go on from the highest key found.
    const std::string last = brokenKey + "18446744073709551615";
    PlayerPrefs::SetString(last, "{by hand");
    for (const char* stored : {"{first", "{second", "{third", "{fourth"}) {
        PlayerPrefs::SetString(KEY, stored);
        SaveData::Load();
    }
    // The record numbered by hand and all four later copies are still there, the copies under 1 to
    // 4 in the order in which they failed.
    EXPECT_EQ(PlayerPrefs::GetString(last), "{by hand");
    EXPECT_EQ(PlayerPrefs::GetString(brokenKey + "1"), "{first");
    EXPECT_EQ(PlayerPrefs::GetString(brokenKey + "2"), "{second");
    EXPECT_EQ(PlayerPrefs::GetString(brokenKey + "3"), "{third");
    EXPECT_EQ(PlayerPrefs::GetString(brokenKey + "4"), "{fourth");
}

const std::string NOT_BASE64_INSIDE = "YSFiPQ==";  // "a!b=" encoded once
const std::string ARRAY_INSIDE = "V3pGZA==";       // "[1]" encoded twice

// Text that starts with a brace is read as JSON, other text as Base64, where the error names the
// layer that failed. 2147483648 is one more than the largest int. A member of the wrong type fails
// the whole record, even the num inside a cube, whereas an unusable pos or rotation costs only its
// cube. The position or member path in each message says where to look in the stored text.
INSTANTIATE_TEST_SUITE_P(
    Paths, SaveGameLoadErrors,
    ::testing::Values(
        Unreadable{"BadOuterBase64", "ab!d",
                   "Base64FormatError: invalid Base64 character at position 2 (outer layer)",
                   "invalid Base64 character at position 2"},
        Unreadable{"OuterLength", "abc",
                   "Base64FormatError: Base64 text length 3 is not a multiple of 4 (outer layer)",
                   "Base64 text length 3 is not a multiple of 4"},
        Unreadable{"BadInnerBase64", NOT_BASE64_INSIDE,
                   "Base64FormatError: invalid Base64 character at position 1 (inner layer)",
                   "invalid Base64 character at position 1"},
        Unreadable{
            "NotAnObject", ARRAY_INSIDE,
            "JsonTypeError: member \"(record)\" must be an object, not array (array of size 1)",
            "member \"(record)\" must be an object, not array"},
        Unreadable{"StringForInt", R"({"score":"12"})",
                   R"(JsonTypeError: member "score" must be an integer, not string (value "12"))",
                   R"(member "score" must be an integer, not string)"},
        Unreadable{"NumberForBool", R"({"isVibrate":1})",
                   R"(JsonTypeError: member "isVibrate" must be a boolean, not number (value 1))",
                   R"(member "isVibrate" must be a boolean, not number)"},
        Unreadable{
            "FloatForInt", R"({"bombCount":2.5})",
            R"(JsonTypeError: member "bombCount" must be an integer, not number (value 2.5))",
            R"(member "bombCount" must be an integer, not number)"},
        Unreadable{"IntOutOfRange", R"({"score":2147483648})",
                   R"(JsonTypeError: member "score" is out of range (value 2147483648))",
                   R"(member "score" is out of range)"},
        Unreadable{
            "NullList", R"({"cubeMatrixData":null})",
            R"(JsonTypeError: member "cubeMatrixData" must be an array, not null (value null))",
            R"(member "cubeMatrixData" must be an array, not null)"},
        Unreadable{
            "NestedWrongKind", R"({"cubeMatrixData":[{"num":"2","pos":{"x":1}}]})",
            R"(JsonTypeError: member "cubeMatrixData[0].num" must be an integer, not string (value "2"))",
            R"(member "cubeMatrixData[0].num" must be an integer, not string)"},
        Unreadable{
            "CubeNotAnObject", R"({"cubeMatrixData":[{"num":2},null]})",
            R"(JsonTypeError: member "cubeMatrixData[1]" must be an object, not null (value null))",
            R"(member "cubeMatrixData[1]" must be an object, not null)"}),
    [](const ::testing::TestParamInfo<Unreadable>& info) { return info.param.name; });

TEST_F(SaveGameTest, NestingPastTheLimitIsALoadErrorAndNeverExhaustsTheStack) {
    // Builds that many opening brackets followed by as many closing ones, which is valid JSON at
    // any depth. Any failure is therefore due to the nesting and not to the syntax.
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // The record itself is one level: an unknown member may nest up to the limit.
    PlayerPrefs::SetString(
        KEY, R"({"unknown":)" + nested(engine::MAX_JSON_DEPTH - 1) + R"(,"bestScore":3})");
    EXPECT_EQ(SaveData::Load().bestScore, 3);
    // The depth is refused in the same way for a member the record does not know and for one it
    // does. For score the depth error must come before the complaint that an array is no integer.
    for (const std::string member : {"unknown", "score"}) {
        const std::string stored = "{\"" + member + "\":" + nested(100000) + "}";
        PlayerPrefs::SetString(KEY, stored);
        engine::LogCapture log;
        EXPECT_EQ(SaveData::Load().ToJson(), SaveData().ToJson());
        EXPECT_TRUE(log.Has(LogLevel::Error, LOAD_ERROR +
                                                 "JsonParseError: nested deeper than 64 levels "
                                                 "(the record), Message: nested deeper than 64 "
                                                 "levels"))
            << member;
        EXPECT_EQ(PlayerPrefs::GetString(KEY), stored);
    }
}

TEST_F(SaveGameTest, UnparsableJsonIsALoadErrorToo) {
    // The three texts are an object cut off at its start, stray text after a finished member, and
    // a member without a value.
    for (const std::string stored : {"{", R"({"score":1} x)", R"({"score":})"}) {
        PlayerPrefs::SetString(KEY, stored);
        engine::LogCapture log;
        EXPECT_EQ(SaveData::Load().ToJson(), SaveData().ToJson());
        // The count is asserted, so a load that logged nothing stops here and Lines()[0] is not
        // read from an empty list.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << stored;
        const std::string line = log.Lines()[0].text;
        const std::string head = LOAD_ERROR + "JsonParseError: invalid JSON at byte ";
        EXPECT_EQ(line.substr(0, head.size()), head) << line;
        // The byte offset is taken out of the line itself, from the end of the head to the next
        // space. The test thus does not fix the number, but the message at the end of the line
        // must repeat the same one.
        const std::string byte =
            line.substr(head.size(), line.find(' ', head.size()) - head.size());
        EXPECT_NE(line.find("parse error"), std::string::npos) << line;  // the parser's detail
        const std::string tail = ", Message: invalid JSON at byte " + byte;
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
        EXPECT_EQ(PlayerPrefs::GetString(KEY), stored);
    }
}

TEST_F(SaveGameTest, AFailedWriteLogsAndKeepsTheOldValue) {
    // The folder "missing" is never created, so the file cannot be written. The store still takes
    // values in memory, which is how the old record gets there.
    engine::PlayerPrefs::Use(engine::PreferenceStore(dir_ / "missing" / "prefs.json"));
    PlayerPrefs::SetString(KEY, R"({"bestScore":5})");
    SaveData record;
    record.bestScore = 9;
    engine::LogCapture log;
    record.Save();
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "velbrook Save存档数据出错:PreferenceStoreError: the preference store could "
                "not be written (key " +
                    KEY + "), Message: the preference store could not be written"));
    // Save puts the old text back after the failed write, so memory does not claim a record that
    // the disk never received.
    EXPECT_EQ(PlayerPrefs::GetString(KEY), R"({"bestScore":5})");
    EXPECT_EQ(SaveData::Load().bestScore, 5);

    // With nothing stored before, nothing is left in memory either.
    PlayerPrefs::DeleteKey(KEY);
    record.Save();
    EXPECT_FALSE(PlayerPrefs::HasKey(KEY));
}

}  // namespace

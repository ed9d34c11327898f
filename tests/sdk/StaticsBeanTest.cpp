/*
 * Pins the text form of the statistics records, in which each entry is written as key, comma,
 * value and a closing hash sign. Records come from a builder, and the tests cover both how they
 * are written and what copies and reused builders share with them. The last test holds the
 * placement constants to their exact codes, so a changed code fails here first.
 */
#include "sdk/SdkStaticsBean.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/AdPosition.h"

namespace {

using Sdk::SdkStaticsBean;
using Sdk::StaticsParams;

TEST(StaticsBeanTest, AdCallStringsFollowTheirRecord) {
    // The prefix goes straight before ebk1, so "A" and "fl_0" give "Afl_0"; ebk2 and the
    // parameters are written without it.
    const SdkStaticsBean full =
        SdkStaticsBean::Builder("A").SetEbk1("fl_0").SetEbk2("x").putParam("k", "v").Build();
    EXPECT_EQ(full.Convert2String(), "ext_key1,Afl_0#ext_key2,x#k,v#");
    EXPECT_EQ(SdkStaticsBean::Builder().SetEbk1("ji_1").Build().Convert2String(), "ext_key1,ji_1#");
    EXPECT_EQ(SdkStaticsBean::Builder().Build().Convert2String(), "");
    // A prefix without ebk1 is not written; parameters are written without ebk1.
    EXPECT_EQ(SdkStaticsBean::Builder("A").putParam("k", "v").Build().Convert2String(), "k,v#");
    // Values are joined as they are.
    EXPECT_EQ(SdkStaticsBean::Builder().SetEbk1("a,b#c").Build().Convert2String(),
              "ext_key1,a,b#c#");
}

// Events use the keys eb_key1 and eb_key2, where ad calls use ext_key1 and ext_key2. An empty ebk1
// or ebk2 leaves its entry out, and with nothing set the text is empty.
TEST(StaticsBeanTest, EventStringsKeepParameterOrder) {
    struct Case {
        const char* ebk1;
        const char* ebk2;
        StaticsParams params;
        const char* expected;
    };
    // The last case lists z before a and expects them in that order, which a container sorted by
    // key would break. Parameter names are compared letter by letter, unusual spellings included.
    const Case cases[] = {
        {"7", "", {}, "eb_key1,7#"},
        {"4", "1", {}, "eb_key1,4#eb_key2,1#"},
        {"3",
         "",
         {{"shoot_number", "5"}, {"shoot_total", "40"}},
         "eb_key1,3#shoot_number,5#shoot_total,40#"},
        {"6",
         "1",
         {{"create_numner", "5"}, {"create_total", "100"}},
         "eb_key1,6#eb_key2,1#create_numner,5#create_total,100#"},
        {"", "", {}, ""},
        {"", "2", {{"z", "1"}, {"a", "2"}}, "eb_key2,2#z,1#a,2#"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdkStaticsBean::Convert2StaticsString(c.ebk1, c.ebk2, c.params), c.expected);
    }
}

TEST(StaticsBeanTest, CopyAppendsThePrefixToEbk1AndSharesTheParameters) {
    const SdkStaticsBean base =
        SdkStaticsBean::Builder("A").SetEbk1("ji_1").SetEbk2("y").putParam("k", "v").Build();
    // The argument is joined to the end of ebk1, so "ji_1" and "B" give "ji_1B". The base's own
    // prefix "A" is not carried over, neither into ebk1 nor as the copy's prefix.
    const SdkStaticsBean copy = base.Copy("B");
    EXPECT_EQ(copy.GetEbk1(), "ji_1B");
    EXPECT_EQ(copy.GetEbk2(), "y");
    EXPECT_EQ(copy.GetPrex(), "");
    // Compares addresses, not contents: the copy has to refer to the very same parameters.
    EXPECT_EQ(&copy.GetDictionary(), &base.GetDictionary());
    EXPECT_EQ(copy.Convert2String(), "ext_key1,ji_1B#ext_key2,y#k,v#");
}

TEST(StaticsBeanTest, AParameterAddedTwiceIsRefused) {
    SdkStaticsBean::Builder builder;
    builder.putParam("k", "1");
    EXPECT_THROW(builder.putParam("k", "2"), std::invalid_argument);
}

TEST(StaticsBeanTest, ABuilderUsedAgainDoesNotChangeARecordItBuilt) {
    SdkStaticsBean::Builder builder;
    const SdkStaticsBean first = builder.SetEbk1("a").putParam("k", "1").Build();
    // The same key is accepted here, though a repeat before Build() throws. The builder therefore
    // has to start with new parameters after building, which also keeps the finished record at
    // k,1.
    builder.putParam("k", "2");
    EXPECT_EQ(first.Convert2String(), "ext_key1,a#k,1#");
}

TEST(StaticsBeanTest, PlacementsCarryTheirCodes) {
    using Vyx::AdPosition;
    // Holds pointers, so the constants themselves are checked and not copies of them.
    const std::pair<const SdkStaticsBean*, const char*> cases[] = {
        {&AdPosition::AD_REWARD_DOUABLE, "ext_key1,ji_1#"},
        {&AdPosition::AD_FREE_BOMB, "ext_key1,ji_2#"},
        {&AdPosition::AD_FREE_MAGNET, "ext_key1,ji_3#"},
        {&AdPosition::AD_GAME_OVER, "ext_key1,ji_4#"},
        {&AdPosition::AD_START_GAME_MATRIX, "ext_key1,ji_5#"},
        {&AdPosition::AD_OPEN, "ext_key1,fl_0#"},
        {&AdPosition::AD_CUBE_CREATED, "ext_key1,fl_1#"},
        {&AdPosition::AD_RESTART, "ext_key1,fl_2#"},
        {&AdPosition::AD_BANNER, "ext_key1,bn_0#"},
    };
    for (const auto& [record, expected] : cases) {
        EXPECT_EQ(record->Convert2String(), expected);
    }
    // These numbers are fixed values as well, so reordering the placements must not renumber them.
    EXPECT_EQ(AdPosition::AdPosition_Banner.Id, 1);
    EXPECT_EQ(AdPosition::AdPosition_Full.Id, 2);
    EXPECT_EQ(AdPosition::AdPosition_Reward.Id, 3);
    EXPECT_EQ(AdPosition::AdPosition_open.Id, 4);
}

}  // namespace

/*
 * Checks that the writer places commas by itself at every depth and formats numbers without losing
 * value or sign.
 */
#include "data/JsonWriter.h"

#include <gtest/gtest.h>

namespace {

using Vyx::JsonWriter;

TEST(JsonWriterTest, CommasFallBetweenMembersAndElementsAtEveryDepth) {
    JsonWriter out;
    out.BeginObject().Key("a").BeginArray();
    out.BeginArray().EndArray();
    out.BeginObject().EndObject();
    out.Int(-7).BeginArray().Bool(true).Bool(false).EndArray();
    out.BeginObject().Key("x").Float(1.0f).Key("y").BeginObject().EndObject().EndObject();
    // This is 2 to the power 53 plus 1, which a double cannot hold, so the digits must come from
    // the integer.
    out.EndArray().Key("b").Int(9007199254740993).EndObject();
    EXPECT_EQ(out.Text(), R"({"a":[[],{},-7,[true,false],{"x":1.0,"y":{}}],"b":9007199254740993})");
}

TEST(JsonWriterTest, TakingTheTextLeavesTheWriterEmpty) {
    JsonWriter out(64);
    // Negative zero keeps its sign, and the smallest float gets its shortest text.
    out.BeginArray().Float(-0.0f).Float(1e-45f).EndArray();
    EXPECT_EQ(out.TakeText(), "[-0.0,1e-45]");
    EXPECT_EQ(out.Text(), "");
}

}  // namespace

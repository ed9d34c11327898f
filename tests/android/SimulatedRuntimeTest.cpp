/*
 * Checks the simulated Java runtime with a small fake object. Static objects are registered and
 * found by class and field name, and typed calls pass arguments in and convert the result. Where
 * nothing fits, the tests expect null or a zero value.
 */
#include "engine/android/SimulatedRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

using namespace engine::android;

/// Answers "Echo" with its first argument and "Count" with the number of arguments.
class EchoObject final : public JavaObject {
public:
    JavaValue Call(std::string_view method, std::span<const JavaValue> args,
                   JavaType /*result*/) override {
        // The requested result type is ignored, so a test can get back a value of another type
        // than it asked for.
        if (method == "Echo" && !args.empty()) {
            return args[0];
        }
        if (method == "Count") {
            return static_cast<std::int32_t>(args.size());
        }
        // Also reached by "Echo" without arguments.
        return {};
    }
};

TEST(SimulatedRuntimeTest, StaticObjectsAreFoundByClassAndField) {
    SimulatedRuntime runtime;
    auto object = std::make_shared<EchoObject>();
    runtime.RegisterStaticObject("com.example.Center", "sInstance", object);
    EXPECT_EQ(runtime.GetStaticObject("com.example.Center", "sInstance"), object);

    // Must exist before the failing lookup, whose error line is checked below.
    engine::LogCapture log;
    EXPECT_EQ(runtime.GetStaticObject("com.example.Center", "other"), nullptr);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Error, "Java bridge: no static object com.example.Center.other"));
}

TEST(SimulatedRuntimeTest, TypedCallsPassArgumentsInOrderAndDefaultAWrongResultType) {
    EchoObject object;
    // Five arguments of five different types, so a lost one would change the count.
    EXPECT_EQ(
        object.CallResult<std::int32_t>("Count", 1, true, std::string("x"), std::int64_t{5}, 0.5f),
        5);
    EXPECT_EQ(object.CallResult<std::string>("Echo", std::string("text")), "text");
    // This value needs more than 32 bits, so narrowing on the way would show.
    EXPECT_EQ(object.CallResult<std::int64_t>("Echo", std::int64_t{1} << 40),
              std::int64_t{1} << 40);
    EXPECT_TRUE(object.CallResult<bool>("Echo", true));
    // A string where a bool was expected, and an unknown method, give the zero value.
    EXPECT_FALSE(object.CallResult<bool>("Echo", std::string("true")));
    EXPECT_EQ(object.CallResult<std::int32_t>("Missing"), 0);
}

}  // namespace

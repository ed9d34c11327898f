// The rules of the JNI bridge, over a real Java VM and the Java stand-in of the native SDK.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "SdkFixture.h"

#ifdef CUBELANE_JNI
#include "engine/android/JniRuntime.h"
#include "sdk/SdkAndroidProxy.h"
#include "sdk/sim/JavaSdkCenter.h"

namespace {

using engine::android::JavaProxy;
using engine::android::JavaValue;

/// An ad callback the test holds, counting what Java tells it.
class CountingCallback final : public JavaProxy {
public:
    CountingCallback() : JavaProxy(Sdk::SdkAndroidProxy::SDK_AD_CALLBACK_CLASS) {}
    void Invoke(std::string_view /*method*/, std::span<const JavaValue> /*args*/) override {
        ++calls;
    }
    std::atomic<int> calls{0};
};

class JniBridgeTest : public sdktest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        StartOver("jvm");
        std::string error;
        runtime_ = Sdk::sim::JavaSdkCenter::StartVm(error);
        ASSERT_NE(runtime_, nullptr) << error;
        center_ = runtime_->GetStaticObject(Sdk::sim::SimSdkCenter::CLASS_NAME,
                                            Sdk::sim::SimSdkCenter::INSTANCE_FIELD);
        ASSERT_NE(center_, nullptr);
    }

    /// Collects garbage until `gone` holds, for at most three seconds.
    bool CollectUntil(const std::function<bool()>& gone) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!gone() && std::chrono::steady_clock::now() < deadline) {
            runtime_->CallStatic("java.lang.System", "gc", {}, engine::android::JavaType::Void);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return gone();
    }

    int JavaThreads() {
        const auto count = runtime_->CallStatic("java.lang.Thread", "activeCount", {},
                                                engine::android::JavaType::Int);
        return std::get<std::int32_t>(count);
    }

    std::shared_ptr<engine::android::JavaRuntime> runtime_;
    engine::android::JavaObjectRef center_;
};

TEST_F(JniBridgeTest, StringsCrossAsModifiedUtf8BothWays) {
    // Chinese, characters outside the Basic Multilingual Plane, and a NUL inside.
    const std::string texts[] = {"", "plain", "中文的开关", "😀 𝄞 🀄", std::string("a\0b", 3),
                                 "{\"文字\":\"😀\"}"};
    for (const std::string& text : texts) {
        center_->CallVoid("SetAbContent", std::string("exp"), text);
        EXPECT_EQ(center_->CallResult<std::string>("GetAbContent", std::string("exp")), text);
    }
    // Java to native through a proxy call: the A/B adapter of "实验😀" hears its own name.
    sdktest::Counter heard;
    Sdk::SdkMgr::Instance().AddAbListener("实验😀", heard.Action());
    center_->CallVoid("SetAbContent", std::string("实验😀"), std::string("{}"));
    ASSERT_TRUE(PumpUntil([&] { return heard.hits == 1; }));
}

TEST_F(JniBridgeTest, AJavaExceptionIsLoggedAndClearedBeforeTheNextCall) {
    engine::LogCapture log;
    center_->CallVoid("InvokeRecorded", std::string("NoSuchCall"), 0, std::string("OnRewarded"), 3);
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error,
                              "Java bridge: InvokeRecorded failed: "
                              "java.lang.IllegalArgumentException: no callback was handed with "
                              "NoSuchCall"));
    EXPECT_EQ(center_->CallResult<std::int32_t>("NoSuchMethod", 1), 0);
    EXPECT_TRUE(log.HasPrefix(engine::LogLevel::Error,
                              "Java bridge: NoSuchMethod(I)I failed: java.lang.NoSuchMethodError"));
    // Nothing pending: the next calls answer as usual (-Xcheck:jni would report one pending).
    EXPECT_EQ(center_->CallResult<std::string>("GetBuglyId"), "sim-bugly-id");
    EXPECT_TRUE(center_->CallResult<bool>("GetLogSwitch"));
}

TEST_F(JniBridgeTest, AProxyLivesWhileJavaHoldsItAndIsReleasedOnceJavaDropsIt) {
    auto kept = std::make_shared<CountingCallback>();
    auto dropped = std::make_shared<CountingCallback>();
    const std::weak_ptr<CountingCallback> keptWatch = kept;
    const std::weak_ptr<CountingCallback> droppedWatch = dropped;
    center_->CallVoid("AddAdListener", 7, engine::android::JavaProxyRef(kept));
    // Not cached: the show is refused and Java keeps the callback only in its call record.
    EXPECT_FALSE(center_->CallResult<bool>("ShowAd", 7, std::string(),
                                           engine::android::JavaProxyRef(dropped)));
    kept.reset();
    dropped.reset();
    center_->CallVoid("ClearCalls");
    ASSERT_TRUE(CollectUntil([&] { return droppedWatch.expired(); }));
    EXPECT_FALSE(keptWatch.expired());  // the stand-in still lists it
    // And Java still reaches the one it holds.
    const auto listener = keptWatch.lock();
    ASSERT_NE(listener, nullptr);
    center_->CallVoid("LoadAd", 7);
    ASSERT_TRUE(PumpUntil([&] { return center_->CallResult<bool>("IsCached", 7); }));
    auto shown = std::make_shared<CountingCallback>();
    EXPECT_TRUE(center_->CallResult<bool>("ShowAd", 7, std::string(),
                                          engine::android::JavaProxyRef(shown)));
    ASSERT_TRUE(PumpUntil([&] { return listener->calls >= 2; }));  // shown, closed
}

TEST_F(JniBridgeTest, ANativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    const int before = JavaThreads();
    int during = 0;
    std::string answer;
    std::thread([&] {
        answer = center_->CallResult<std::string>("GetBuglyId");
        during = JavaThreads();
    }).join();
    EXPECT_EQ(answer, "sim-bugly-id");
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(JavaThreads(), before);
}

}  // namespace
#endif

#pragma once

#include <map>
#include <mutex>
#include <string>

#include "engine/android/JavaRuntime.h"

namespace engine::android {

/// An in-process stand-in for the Android runtime: classes are whatever native objects have been
/// registered under "class.field". Thread-safe.
class SimulatedRuntime final : public JavaRuntime {
public:
    void RegisterStaticObject(std::string_view className, std::string_view field,
                              JavaObjectRef object);

    JavaObjectRef GetStaticObject(std::string_view className, std::string_view field) override;
    /// There are no static methods here: logged, monostate.
    JavaValue CallStatic(std::string_view className, std::string_view method,
                         std::span<const JavaValue> args, JavaType result) override;

private:
    static std::string Key(std::string_view className, std::string_view field);

    std::mutex mutex_;
    std::map<std::string, JavaObjectRef, std::less<>> statics_;
};

}  // namespace engine::android

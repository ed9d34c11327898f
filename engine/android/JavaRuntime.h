#pragma once

#include <string_view>

#include "engine/android/JavaObject.h"

namespace engine::android {

/// The Java side as the game sees it: a backend (JNI on Android, a simulated runtime elsewhere).
class JavaRuntime {
public:
    virtual ~JavaRuntime() = default;

    /// The object in a static field of a class, or null (logged) when there is none.
    virtual JavaObjectRef GetStaticObject(std::string_view className, std::string_view field) = 0;

    /// Calls a static method by name, as JavaObject::Call does; monostate (logged) on failure.
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 std::span<const JavaValue> args, JavaType result) = 0;
};

}  // namespace engine::android

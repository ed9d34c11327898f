#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/android/JavaValue.h"

namespace engine::android {

/// A Java object reached through the bridge: methods are called by name with typed arguments.
/// Calls are synchronous on the calling thread.
class JavaObject {
public:
    virtual ~JavaObject() = default;

    /// Calls `method` with `args`; `result` is the Java return type. A call that fails (no such
    /// method, wrong arguments, a Java exception) is logged and answers monostate.
    virtual JavaValue Call(std::string_view method, std::span<const JavaValue> args,
                           JavaType result) = 0;

    template <class... Args>
    void CallVoid(std::string_view method, Args&&... args) {
        const std::array<JavaValue, sizeof...(Args)> values{JavaValue(std::forward<Args>(args))...};
        Call(method, values, JavaType::Void);
    }

    /// The typed result, or T{} when the call failed or answered another type.
    template <class T, class... Args>
    T CallResult(std::string_view method, Args&&... args) {
        const std::array<JavaValue, sizeof...(Args)> values{JavaValue(std::forward<Args>(args))...};
        JavaValue answer = Call(method, values, JavaTypeOf<T>());
        if (auto* typed = std::get_if<T>(&answer)) {
            return std::move(*typed);
        }
        return T{};
    }
};

}  // namespace engine::android

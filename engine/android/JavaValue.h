#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace engine::android {

class JavaObject;
class JavaProxy;

using JavaObjectRef = std::shared_ptr<JavaObject>;
using JavaProxyRef = std::shared_ptr<JavaProxy>;

/// One argument or result of a Java call. monostate is void (or a call that failed).
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string,
                               JavaObjectRef, JavaProxyRef>;

/// The Java type a caller expects back; the JNI backend builds method signatures from it.
enum class JavaType { Void, Boolean, Int, Long, Float, String, Object };

template <class T>
constexpr JavaType JavaTypeOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return JavaType::Boolean;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return JavaType::Int;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return JavaType::Long;
    } else if constexpr (std::is_same_v<T, float>) {
        return JavaType::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JavaType::String;
    } else {
        static_assert(std::is_same_v<T, JavaObjectRef>, "no Java type for this C++ type");
        return JavaType::Object;
    }
}

/// The argument at `index` when it has type T.
template <class T>
std::optional<T> ArgAs(std::span<const JavaValue> args, std::size_t index) {
    if (index >= args.size() || !std::holds_alternative<T>(args[index])) {
        return std::nullopt;
    }
    return std::get<T>(args[index]);
}

}  // namespace engine::android

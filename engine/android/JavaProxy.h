#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/android/JavaValue.h"

namespace engine::android {

/// A native object that Java sees as an implementation of the interface it names. Java calls it
/// by method name on threads of its own, so Invoke must be safe on any thread.
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& InterfaceName() const { return interfaceName_; }

    /// Any thread.
    virtual void Invoke(std::string_view method, std::span<const JavaValue> args) = 0;

private:
    const std::string interfaceName_;
};

}  // namespace engine::android

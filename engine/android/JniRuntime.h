#pragma once

#ifdef __ANDROID__

#include <jni.h>

#include "engine/android/JavaRuntime.h"

namespace engine::android {

/// The Java bridge over JNI. Proxies are java.lang.reflect.Proxy objects whose handler is the
/// app's helper class "org.cubelane.bridge.NativeProxy", which forwards every call to
/// NativeProxy.invoke(handle, method, args) implemented in JniRuntime.cpp.
class JniRuntime final : public JavaRuntime {
public:
    explicit JniRuntime(JavaVM* vm);

    JavaObjectRef GetStaticObject(std::string_view className, std::string_view field) override;

private:
    JavaVM* vm_;
};

}  // namespace engine::android

#endif

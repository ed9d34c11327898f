#pragma once

#include <jni.h>

#include <cstddef>
#include <memory>

#include "engine/android/JavaRuntime.h"

namespace engine::android {

/// The Java bridge over JNI, for the process's one Java VM (a phone's, or one embedded on the
/// desktop). Proxies are java.lang.reflect.Proxy objects whose handler is
/// "org.cubelane.bridge.NativeProxy", which forwards every call to its native invoke.
///
/// The rules JNI sets, kept here for every caller: each call runs in a local frame of its own
/// (no local reference outlives it, however many calls a loop makes); what outlives a call is a
/// global reference; a native thread is attached on its first call and detached when it ends;
/// a Java exception is logged and cleared, never left pending; strings cross as modified UTF-8.
/// A native proxy lives while Java can still reach its Java side, and no longer.
class JniRuntime final : public JavaRuntime {
public:
    /// On a thread whose class loader sees the app's classes (a phone's JNI_OnLoad, or the
    /// thread that created the VM): finds NativeProxy and registers its natives. Null (logged)
    /// when NativeProxy is missing. Later calls answer the runtime made first.
    static std::shared_ptr<JniRuntime> Install(JavaVM* vm);
    /// The runtime installed before (on a phone, by the library's JNI_OnLoad), or null.
    static std::shared_ptr<JniRuntime> Installed();

    JavaObjectRef GetStaticObject(std::string_view className, std::string_view field) override;
    JavaValue CallStatic(std::string_view className, std::string_view method,
                         std::span<const JavaValue> args, JavaType result) override;

    /// Native proxies that Java can still reach (their Java sides not yet collected).
    static std::size_t LiveProxyCount();

    JniRuntime(const JniRuntime&) = delete;
    JniRuntime& operator=(const JniRuntime&) = delete;

private:
    JniRuntime() = default;
};

}  // namespace engine::android

#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/FrameworkObject.h"

namespace Vyx {

/// A service component made on the first read of Instance() and attached to the persistent
/// "XFramework" object. Main thread only. `class X : public FrameworkSingleton<X>`; X needs a
/// public default constructor (the engine builds components).
template <class T>
class FrameworkSingleton : public engine::Component {
public:
    static T& Instance() {
        if (T* live = instance_.Get()) {
            return *live;
        }
        engine::GameObject& host = FrameworkObject::Get();
        T* existing = host.GetComponent<T>();
        T& service = existing != nullptr ? *existing : host.AddComponent<T>();
        instance_ = engine::Ref<T>(service);
        return service;
    }

    static bool HasInstance() { return static_cast<bool>(instance_); }

    /// Destroys the instance; the next Instance() makes a fresh one. For tests (an engine reset
    /// does the same, since the handle goes empty with its component).
    static void ResetInstance() {
        if (T* live = instance_.Get()) {
            engine::Destroy(*live);
        }
        instance_.Reset();
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Vyx

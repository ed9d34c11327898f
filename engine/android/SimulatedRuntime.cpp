/*
 * Keeps a map from "class.field" strings to registered native objects and answers static object
 * lookups from it. Registering and looking up build the same key and share one mutex, so both may
 * be called from different threads. A lookup that finds nothing logs an error and gives null.
 */
#include "engine/android/SimulatedRuntime.h"

#include <utility>

#include "engine/Log.h"

namespace engine::android {

std::string SimulatedRuntime::Key(std::string_view className, std::string_view field) {
    std::string key(className);
    key += '.';
    key += field;
    return key;
}

// A second registration under the same key replaces the first object.
void SimulatedRuntime::RegisterStaticObject(std::string_view className, std::string_view field,
                                            JavaObjectRef object) {
    std::lock_guard lock(mutex_);
    statics_[Key(className, field)] = std::move(object);
}

JavaObjectRef SimulatedRuntime::GetStaticObject(std::string_view className,
                                                std::string_view field) {
    const std::string key = Key(className, field);
    {
        std::lock_guard lock(mutex_);
        // An entry registered with a null object counts as missing, so it is logged too.
        if (auto found = statics_.find(key); found != statics_.end() && found->second) {
            return found->second;
        }
    }
    Log::Error("Java bridge: no static object " + key);
    return nullptr;
}

JavaValue SimulatedRuntime::CallStatic(std::string_view className, std::string_view method,
                                       std::span<const JavaValue> /*args*/, JavaType /*result*/) {
    Log::Error("Java bridge: no static method " + Key(className, method));
    return {};
}

}  // namespace engine::android

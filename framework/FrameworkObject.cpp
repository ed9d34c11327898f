/*
 * Keeps the host object in a static Ref that goes empty when the object is destroyed, so the next
 * call builds a replacement.
 */
#include "framework/FrameworkObject.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Vyx {

engine::GameObject& FrameworkObject::Get() {
    static engine::Ref<engine::GameObject> object;
    if (engine::GameObject* live = object.Get()) {
        return *live;
    }
    engine::GameObject& created = engine::GameObject::Create(kName);
    engine::DontDestroyOnLoad(created);
    object = engine::Ref<engine::GameObject>(created);
    return created;
}

}  // namespace Vyx

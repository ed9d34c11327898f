#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace gui {

/// A 3-D scene object drawn inside the UI at its holder's place (a graph's native object).
class GoWrapper {
public:
    GoWrapper() = default;
    explicit GoWrapper(engine::GameObject& object) : object_(&object) {}

    /// Null once the object is destroyed.
    engine::GameObject* wrapTarget() const { return object_.Get(); }
    void SetWrapTarget(engine::GameObject* object) {
        object_ = engine::Ref<engine::GameObject>(object);
    }

private:
    engine::Ref<engine::GameObject> object_;
};

}  // namespace gui

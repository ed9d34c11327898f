#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Vyx {

/// A component placed in a scene that registers itself as Instance() when it wakes. Instance()
/// answers null before that and once the component is destroyed. Main thread only.
/// Derived classes put their wake-up work in OnAwake(), so registration cannot be forgotten.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

    /// Forgets the instance. For tests; an engine reset does the same.
    static void ResetInstance() { instance_.Reset(); }

protected:
    void Awake() final {
        // The latest one wins, as the game expects one per scene.
        instance_ = engine::Ref<T>(static_cast<T*>(this));
        OnAwake();
    }
    virtual void OnAwake() {}

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Vyx

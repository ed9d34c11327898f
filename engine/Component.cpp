/*
 * Turns enabled changes into engine hooks, and hands coroutine calls to the engine's scheduler
 * with this component as owner.
 */
#include "engine/Component.h"

#include "engine/CoroutineScheduler.h"
#include "engine/Engine.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the hook, so a hook repeating the same SetEnabled call returns at once instead
    // of recursing.
    enabled_ = enabled;
    if (enabled) {
        Engine::EnableHook(*this);
    } else {
        Engine::DisableHook(*this);
    }
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    return Engine::Instance().coroutines_->Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    Engine::Instance().coroutines_->Stop(*this, handle);
}

void Component::StopAllCoroutines() {
    Engine::Instance().coroutines_->StopAll(*this);
}

}  // namespace engine

/*
 * Activation starts a coroutine that waits out the delay, then either destroys the object or gives
 * it to the pool.
 */
#include "game/fx/DelayDestroy.h"

#include "framework/GameObjectPool.h"

namespace Vyx {

void DelayDestroy::OnEnable() {
    StartCoroutine(Release());
}

engine::Coroutine DelayDestroy::Release() {
    co_await engine::WaitForSeconds{delay};
    if (isDestroy) {
        engine::Destroy(gameObject());
    } else {
        GameObjectPool::Instance().Add(gameObject(), POOL_CAP);
    }
}

}  // namespace Vyx

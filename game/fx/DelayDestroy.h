#pragma once

#include "engine/Component.h"

namespace Vyx {

/// Releases an effect object a while after each activation: destroyed, or handed back to the
/// scene-object pool (at most POOL_CAP kept per name; the pool deactivates it).
class DelayDestroy : public engine::Component {
public:
    static constexpr int POOL_CAP = 5;

    DelayDestroy() = default;
    DelayDestroy(bool destroy, float delaySeconds) : isDestroy(destroy), delay(delaySeconds) {}

    bool isDestroy = false;
    float delay = 0.5f;

protected:
    void OnEnable() override;

private:
    engine::Coroutine Release();
};

}  // namespace Vyx

#include "sdk/StandInClock.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/android/JavaObject.h"
#include "sdk/sim/SimSdkCenter.h"

namespace Sdk {
namespace {

/// Syncs the clock once a frame; skips once the clock's owner has dropped it.
class StandInClockPump final : public engine::Component {
public:
    std::weak_ptr<const StandInClock> clock;

protected:
    void Update() override {
        if (const auto alive = clock.lock()) {
            alive->Sync();
        }
    }
};

}  // namespace

StandInClock::StandInClock(engine::android::JavaObjectRef nativeObject, double origin)
    : nativeObject_(std::move(nativeObject)), origin_(origin) {}

std::shared_ptr<StandInClock> StandInClock::Start(engine::android::JavaObjectRef nativeObject) {
    std::shared_ptr<StandInClock> clock(
        new StandInClock(std::move(nativeObject), engine::Time::unscaledTimeAsDouble()));
    engine::GameObject& object = engine::GameObject::Create("StandInClock");
    // Ads go on playing and reporting across a scene change.
    engine::DontDestroyOnLoad(object);
    object.AddComponent<StandInClockPump>().clock = clock;
    return clock;
}

void StandInClock::Sync() const {
    const double elapsed = engine::Time::unscaledTimeAsDouble() - origin_;
    const auto ms = static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
    nativeObject_->CallVoid(sim::SimSdkCenter::ADVANCE_CLOCK, ms);
}

}  // namespace Sdk

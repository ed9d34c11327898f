#pragma once

#include <memory>

#include "engine/android/JavaValue.h"

namespace Sdk {

/// Moves the clock of a stand-in native layer (the simulated one or the Java one) along with the
/// game's unscaled clock, so that its delays and its network time follow game time and a
/// headless run repeats exactly. A phone's SDK has no such clock: this is made only for a
/// stand-in that was asked to follow game time.
class StandInClock {
public:
    /// Main thread: starts the stand-in's clock at 0 now and moves it once a frame from then on.
    static std::shared_ptr<StandInClock> Start(engine::android::JavaObjectRef nativeObject);

    /// Main thread: brings the stand-in up to the game's time now; the events due by then have
    /// been reported when it returns.
    void Sync() const;

private:
    StandInClock(engine::android::JavaObjectRef nativeObject, double origin);

    const engine::android::JavaObjectRef nativeObject_;
    const double origin_;
};

}  // namespace Sdk

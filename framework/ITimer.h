#pragma once

#include <string>

namespace Vyx {

/// Which clock a timer advances by.
enum class UpdateType { Normal = 0, Fixed = 1 };

/// What callers hold of a timer of the timer service.
class ITimer {
public:
    virtual ~ITimer() = default;

    virtual const std::string& Key() const = 0;
    virtual void SetKey(std::string key) = 0;
    /// The time step applied in the last update.
    virtual float DeltaTime() const = 0;
    virtual float CurDuration() const = 0;
    virtual float RemainTime() const = 0;
    virtual void Update() = 0;
    virtual void Start() = 0;
    /// Not running, accumulated time cleared.
    virtual void Stop() = 0;
    /// Resumes after Pause() with the accumulated time kept.
    virtual void Restart() = 0;
    virtual void Pause() = 0;
    /// Chooses the clock; returns the timer so the call can stand between creation and Start().
    virtual ITimer& SetUpdate(UpdateType updateType, bool ignoreScale) = 0;
    /// Back to the defaults of a fresh timer; the key is kept.
    virtual void Dispose() = 0;
};

}  // namespace Vyx

#pragma once

namespace Sdk {

/// A one-second debounce over the engine's unscaled clock. Main thread only.
class QuickUtils {
public:
    static constexpr float INTERVAL_TIME = 1.0f;
    static inline float lastTime = 0.0f;

    /// False within a second of the last accepted call (and within the first second of the run).
    static bool IsValid();

    static void ResetForTests() { lastTime = 0.0f; }
};

}  // namespace Sdk

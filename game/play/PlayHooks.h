#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Vector3.h"

namespace Vyx {

/// One analytics event as the field reports it: name, the integer keys and the text map.
struct PlayStatics {
    std::string eventName;
    int ebk1 = 0;
    std::optional<int> ebk2;
    std::vector<std::pair<std::string, std::string>> expands;
};

/// The pointer this frame, as the engine's input reports it (mouse, or the first touch).
struct PointerFrame {
    /// Went down this frame (touch phase Began).
    bool pressed = false;
    /// Held and moved, or the mouse button held (touch phase Moved).
    bool dragged = false;
    /// Went up this frame (touch phase Ended).
    bool released = false;
    /// Screen position in pixels.
    engine::Vector3 position;
};

/// The services the field calls that live above it or are not there yet: SDK, windows, input
/// and the UI's hit test. Each is one function so that wiring the real service is a
/// single assignment at start-up. Unset hooks do nothing; the remote switches answer their
/// defaults. Main thread only.
struct PlayHooks {
    /// GameTagHelper.Statics512.
    std::function<void(const PlayStatics&)> statics;
    /// ABService switches, read at every use.
    std::function<int()> gameDifficulty;
    std::function<int()> propsGuide;
    std::function<int()> reward128_256;
    /// CubeCreateWindowMgr.Instance.CheckShow(number, first).
    std::function<void(int number, bool first)> checkShowCubeWindow;
    std::function<void()> openGameOverWindow;
    std::function<void()> openMaxCubeWindow;
    /// GuideWindow.IsGuiding.
    std::function<bool()> isGuiding;
    std::function<void(bool visible)> setBannerVisible;
    /// The full-screen ad of a restart (AdPosition_Full, AD_RESTART).
    std::function<void()> showRestartAd;
    /// The engine's pointer state of this frame.
    std::function<PointerFrame()> readPointer;
    /// Whether the pointer is over a touchable UI element.
    std::function<bool()> isPointerOverUi;
    /// GameStart.speed, the gain of the merge hop.
    std::function<float()> hopSpeed;

    static PlayHooks& Get();
    /// Back to all-unset, for tests.
    static void Reset();
};

}  // namespace Vyx

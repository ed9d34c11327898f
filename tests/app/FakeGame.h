#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameControl.h"
#include "app/GameView.h"

namespace cl::app::test {

/// A game the driver can play against: state set by the test, every control call written to a
/// journal. Its pointer handling copies the touch input: a drag moves the held item by 0.005
/// units per pixel within +-1.7, a release launches it.
class FakeGame : public GameView, public GameControl {
public:
    struct Rect {
        double left, top, right, bottom;
    };

    std::vector<std::string> journal;
    std::int64_t frames = 0;
    std::vector<std::string> windows;
    bool physics = true;
    FieldFlags flags;
    std::optional<HeldItem> held;
    std::vector<CubeState> cubes;
    std::string record = R"({"score":3,"bestScore":9})";
    std::int64_t serverTime = 0;
    std::vector<std::pair<std::string, UiElement>> elements;
    std::vector<Rect> uiAreas;
    bool ready = false;
    bool acceptsMoves = true;
    /// Set by Quit(), or by a test for an app that quits on its own.
    bool quit = false;
    std::vector<SdkCall> sdkCalls;
    /// Runs after each frame, so a test can change the state as time goes by.
    std::function<void(FakeGame&)> onFrame;

    std::int64_t FrameCount() const override { return frames; }
    double Time() const override { return static_cast<double>(frames) / 60.0; }
    std::vector<std::string> WindowsOnScreen() const override { return windows; }
    bool PhysicsRunning() const override { return physics; }
    FieldFlags Flags() const override { return flags; }
    std::optional<HeldItem> Held() const override { return held; }
    std::vector<CubeState> Cubes() const override { return cubes; }
    std::string RecordJson() const override { return record; }
    std::int64_t ServerTime() const override { return serverTime; }
    std::optional<UiElement> FindElement(const UiPath& path) const override {
        for (const auto& [written, element] : elements) {
            if (written == path.written) {
                return element;
            }
        }
        return std::nullopt;
    }
    bool IsOverUi(double x, double y) const override {
        return std::any_of(uiAreas.begin(), uiAreas.end(), [&](const Rect& r) {
            return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
        });
    }
    bool ReadyToLaunch() const override { return ready; }
    std::vector<SdkCall> TakeSdkCalls() override { return std::exchange(sdkCalls, {}); }

    void Pointer(PointerPhase phase, double x, double y) override {
        static constexpr const char* kNames[] = {"down", "move", "up"};
        std::ostringstream line;
        line << kNames[static_cast<int>(phase)] << ' ' << x << ' ' << y;
        journal.push_back(line.str());
        pending_ = {phase, x};
    }
    void RunFrame() override {
        ++frames;
        journal.push_back("frame");
        TouchInput();
        if (onFrame) {
            onFrame(*this);
        }
    }
    void Pause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
    void Quit() override {
        journal.push_back("quit");
        quit = true;
    }
    bool HasQuit() const override { return quit; }
    void LowMemory() override { journal.push_back("lowmemory"); }

    /// Items launched by a release, with the lane position they left from.
    std::vector<double> launchedFrom;

private:
    void TouchInput() {
        if (!pending_) {
            return;
        }
        const auto [phase, x] = *pending_;
        pending_.reset();
        if (phase == PointerPhase::Down) {
            startX_ = x;
        } else if (phase == PointerPhase::Move) {
            if (held && acceptsMoves) {
                held->pos.x = std::clamp(held->pos.x + static_cast<float>((x - startX_) * 0.005),
                                         -1.7f, 1.7f);
            }
            startX_ = x;
        } else if (held) {
            launchedFrom.push_back(held->pos.x);
            held.reset();
        }
    }

    std::optional<std::pair<PointerPhase, double>> pending_;
    double startX_ = 0.0;
};

}  // namespace cl::app::test

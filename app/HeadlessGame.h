#pragma once

#include <cstdint>
#include <optional>

#include "app/GameControl.h"
#include "app/GameView.h"
#include "app/InjectedPointer.h"
#include "app/LaunchOptions.h"

namespace cl::app {

/// The game in one process without window, GPU or audio device: time advances only when the
/// driver runs a frame. Reads state straight from the game's objects.
///
/// Brought up by the start-up layer; the driver's pointer feeds the UI root and touch input.
class HeadlessGame : public GameView, public GameControl {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    /// Brings the game up on the data folder and seed of `options`.
    explicit HeadlessGame(const LaunchOptions& options);
    ~HeadlessGame() override;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // GameView
    std::int64_t FrameCount() const override;
    double Time() const override;
    std::vector<std::string> WindowsOnScreen() const override;
    bool PhysicsRunning() const override;
    FieldFlags Flags() const override;
    std::optional<HeldItem> Held() const override;
    std::vector<CubeState> Cubes() const override;
    std::string RecordJson() const override;
    std::optional<RecordFigures> Figures() const override;
    std::int64_t ServerTime() const override;
    std::optional<UiElement> FindElement(const UiPath& path) const override;
    bool IsOverUi(double x, double y) const override;
    bool ReadyToLaunch() const override;
    std::vector<SdkCall> TakeSdkCalls() override;
    ScreenPlace Screen() const override;

    // GameControl
    void Pointer(PointerPhase phase, double x, double y) override;
    void RunFrame() override;
    void Pause(bool paused) override;
    void Quit() override;
    bool HasQuit() const override { return quit_; }
    void LowMemory() override;

protected:
    /// The game or a quit signal asked the app to quit.
    static bool QuitAsked();

private:
    struct PendingTouch {
        PointerPhase phase;
        double x;
        double y;
    };

    InjectedPointer pointer_;
    std::optional<PendingTouch> pendingUi_;
    bool quit_ = false;
};

}  // namespace cl::app

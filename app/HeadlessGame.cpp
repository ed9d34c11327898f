#include "app/HeadlessGame.h"

#include <random>

#include "app/FieldReader.h"
#include "app/UiReader.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "game/boot/Bootstrap.h"
#include "game/play/PlayHooks.h"
#include "gui/GRoot.h"

namespace cl::app {

HeadlessGame::HeadlessGame(const LaunchOptions& options) {
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    Vyx::Bootstrap::BringUpHeadless({options.dataDir, seed});
    // The root has to see time pass for tweens, transitions and window updates.
    gui::GRoot::AttachToEngine();
    auto& hooks = Vyx::PlayHooks::Get();
    hooks.readPointer = [this] { return pointer_.Current(); };
    if (!hooks.isPointerOverUi) {
        hooks.isPointerOverUi = [] { return gui::GRoot::inst().IsPointerOverUI(); };
    }
}

HeadlessGame::~HeadlessGame() {
    Vyx::PlayHooks::Get().readPointer = nullptr;
}

std::int64_t HeadlessGame::FrameCount() const {
    return engine::Time::frameCount();
}

double HeadlessGame::Time() const {
    return engine::Time::timeAsDouble();
}

std::vector<std::string> HeadlessGame::WindowsOnScreen() const {
    return UiReader::WindowsOnScreen();
}

bool HeadlessGame::PhysicsRunning() const {
    return engine::Physics::autoSimulation();
}

FieldFlags HeadlessGame::Flags() const {
    return FieldReader::Flags();
}

std::optional<HeldItem> HeadlessGame::Held() const {
    return FieldReader::Held();
}

std::vector<CubeState> HeadlessGame::Cubes() const {
    return FieldReader::Cubes();
}

std::string HeadlessGame::RecordJson() const {
    return Vyx::SaveGameManager::Instance().GetSaveGame<Vyx::SaveData>()->ToJson();
}

std::int64_t HeadlessGame::ServerTime() const {
    return Vyx::GameData::Instance().ServerTime();
}

std::optional<UiElement> HeadlessGame::FindElement(const UiPath& path) const {
    return UiReader::Find(path);
}

bool HeadlessGame::IsOverUi(double x, double y) const {
    return UiReader::IsOverUi(x, y);
}

bool HeadlessGame::ReadyToLaunch() const {
    return FieldReader::ReadyToLaunch();
}

std::vector<SdkCall> HeadlessGame::TakeSdkCalls() {
    return {};  // the SDK facade and its recorder are not on main yet
}

void HeadlessGame::Pointer(PointerPhase phase, double x, double y) {
    pointer_.Queue(phase, x, y);
    pendingUi_ = PendingTouch{phase, x, y};
}

void HeadlessGame::RunFrame() {
    // Input is read at the start of a frame, UI first, as on a device.
    if (pendingUi_) {
        // Root points are screen pixels here: the script's point goes to the root unchanged.
        UiReader::Touch(pendingUi_->phase, pendingUi_->x, pendingUi_->y);
        pendingUi_.reset();
    }
    engine::Engine::Instance().Frame(kFrameSeconds);
    pointer_.EndFrame();
}

void HeadlessGame::Pause(bool paused) {
    engine::Engine::Instance().NotifyPause(paused);
}

void HeadlessGame::Quit() {
    if (quit_) {
        return;
    }
    quit_ = true;
    engine::Engine::Instance().NotifyQuit();
}

void HeadlessGame::LowMemory() {
    engine::Engine::Instance().NotifyLowMemory();
}

}  // namespace cl::app

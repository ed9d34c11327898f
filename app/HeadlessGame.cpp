#include "app/HeadlessGame.h"

#include <random>

#include "app/FieldReader.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/boot/Bootstrap.h"
#include "game/play/PlayHooks.h"

namespace cl::app {

HeadlessGame::HeadlessGame(const LaunchOptions& options) {
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    Vyx::Bootstrap::BringUpHeadless({options.dataDir, seed});
    Vyx::PlayHooks::Get().readPointer = [this] { return pointer_.Current(); };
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
    return {};  // the window manager is not on main yet
}

bool HeadlessGame::PhysicsRunning() const {
    return engine::Engine::Instance().Physics() != nullptr;
}

FieldFlags HeadlessGame::Flags() const {
    return {};  // the cube field is not on main yet
}

std::optional<HeldItem> HeadlessGame::Held() const {
    return std::nullopt;
}

std::vector<CubeState> HeadlessGame::Cubes() const {
    return {};
}

std::string HeadlessGame::RecordJson() const {
    return Vyx::SaveGameManager::Instance().GetSaveGame<Vyx::SaveData>()->ToJson();
}

std::int64_t HeadlessGame::ServerTime() const {
    return Vyx::GameData::Instance().ServerTime();
}

std::optional<UiElement> HeadlessGame::FindElement(const UiPath&) const {
    return std::nullopt;  // no UI toolkit on main yet
}

bool HeadlessGame::IsOverUi(double, double) const {
    return false;
}

bool HeadlessGame::ReadyToLaunch() const {
    return false;
}

std::vector<SdkCall> HeadlessGame::TakeSdkCalls() {
    return {};  // the SDK facade and its recorder are not on main yet
}

void HeadlessGame::Pointer(PointerPhase, double, double) {
    // Dropped until the engine takes injected input.
}

void HeadlessGame::RunFrame() {
    engine::Engine::Instance().Frame(kFrameSeconds);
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

#include "app/HeadlessGame.h"

#include <random>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "app/FieldReader.h"
#include "app/QuitSignals.h"
#include "app/UiReader.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/android/JavaRuntime.h"
#ifdef __ANDROID__
#include "engine/android/JniRuntime.h"
#endif
#include "engine/crash/CrashReporter.h"
#include "engine/physics/Physics.h"
#include "game/boot/Bootstrap.h"
#include "game/play/PlayHooks.h"
#include "gui/GRoot.h"
#include "sdk/SdkMgr.h"
#include "sdk/SdkOptions.h"
#include "sdk/sim/JavaSdkCenter.h"
#include "ui/windows/RegisterWindows.h"

namespace cl::app {
namespace {

Sdk::SdkPlatform SdkPlatformFor(SdkPlatform platform) {
    switch (platform) {
        case SdkPlatform::AndroidSim:
            return Sdk::SdkPlatform::AndroidSim;
        case SdkPlatform::AndroidJvm:
            return Sdk::SdkPlatform::AndroidJvm;
        case SdkPlatform::Default:
            break;
    }
    return Sdk::SdkPlatform::Default;
}

/// The Java VM of android-jvm, started before the game: there is no game without it.
std::shared_ptr<engine::android::JavaRuntime> JavaRuntimeFor(const LaunchOptions& options) {
#ifdef __ANDROID__
    // A phone's VM, found when the system loaded the game's library.
    if (auto phone = engine::android::JniRuntime::Installed()) {
        return phone;
    }
#endif
    if (options.platform != SdkPlatform::AndroidJvm) {
        return nullptr;
    }
    // The VM passes the faults that are not its own on to the handlers it found in place, so
    // the crash reporter's must be in place first; start-up later gives the reporter its id.
    engine::CrashReporter::Init("cubelane", options.dataDir);
    std::string error;
    auto runtime = Sdk::sim::JavaSdkCenter::StartVm(error);
    if (!runtime) {
        throw std::runtime_error("--platform android-jvm: " + error);
    }
    return runtime;
}

Sdk::SdkOptions SdkOptionsFor(const LaunchOptions& options) {
    Sdk::SdkOptions sdk;
    sdk.recordCalls = !options.autoplay;  // the bot reads no SDK calls
    sdk.followGameTime = true;            // so that a headless run repeats exactly
    sdk.platform = SdkPlatformFor(options.platform);
    if (options.remoteConfig) {
        sdk.remoteConfigFile = options.remoteConfig->string();
    }
    if (options.networkTimeMs) {
        sdk.networkTime = Sdk::NetworkTimeMode::Fixed;
        sdk.networkTimeMs = *options.networkTimeMs;
    } else if (options.networkTimeUnknown) {
        sdk.networkTime = Sdk::NetworkTimeMode::Unknown;
    }
    return sdk;
}

SdkCall::Argument ToArgument(const Sdk::SdkCallArg& arg) {
    return std::visit(
        [](const auto& value) -> SdkCall::Argument {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                return static_cast<std::int64_t>(value);
            } else {
                return value;
            }
        },
        arg);
}

}  // namespace

HeadlessGame::HeadlessGame(const LaunchOptions& options) {
    // The SDK reads its options when start-up initialises it.
    Sdk::SdkMgr::Configure(SdkOptionsFor(options), JavaRuntimeFor(options));
    // Start-up opens its windows through the factory, which cannot see the window classes.
    Vyx::RegisterWindows();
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
    Vyx::Bootstrap::Shutdown();  // windows and scene go before static destruction
    if (Sdk::SdkMgr::HasInstance()) {
        Sdk::SdkMgr::Instance().Shutdown();  // joins the simulated native layer
    }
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

std::optional<RecordFigures> HeadlessGame::Figures() const {
    const auto record = Vyx::SaveGameManager::Instance().GetSaveGame<Vyx::SaveData>();
    if (!record) {
        return std::nullopt;
    }
    return RecordFigures{record->score,
                         record->bestScore,
                         record->mergeCubeTotalCount,
                         record->cubeNumber,
                         record->bombCount,
                         record->magentCount,
                         std::int64_t{record->shotCubeToTalCount} + record->shotBombTotalCount +
                             record->shotMagentTotalCount};
}

std::int64_t HeadlessGame::ServerTime() const {
    return Vyx::GameData::Instance().ServerTime();
}

std::optional<UiElement> HeadlessGame::FindElement(const UiPath& path) const {
    return UiReader::Find(path);
}

ScreenPlace HeadlessGame::Screen() const {
    return UiReader::Screen();
}

bool HeadlessGame::IsOverUi(double x, double y) const {
    return UiReader::IsOverUi(x, y);
}

bool HeadlessGame::ReadyToLaunch() const {
    return FieldReader::ReadyToLaunch();
}

std::vector<SdkCall> HeadlessGame::TakeSdkCalls() {
    std::vector<SdkCall> calls;
    if (!Sdk::SdkMgr::HasInstance()) {
        return calls;  // nothing reached the facade yet
    }
    Sdk::SdkMgr& sdk = Sdk::SdkMgr::Instance();
    for (const auto& entry : sdk.Calls().Entries()) {
        SdkCall call{entry.method, {}};
        for (const auto& arg : entry.args) {
            call.args.push_back(ToArgument(arg));
        }
        calls.push_back(std::move(call));
    }
    sdk.TakeCallsJson();  // forgets them
    return calls;
}

void HeadlessGame::Pointer(PointerPhase phase, double x, double y) {
    pointer_.Queue(phase, x, y);
    pendingUi_ = PendingTouch{phase, x, y};
}

bool HeadlessGame::QuitAsked() {
    engine::Engine& engine = engine::Engine::Instance();
    if (QuitSignals::Received()) {
        engine.RequestQuit();
    }
    return engine.QuitRequested();
}

void HeadlessGame::RunFrame() {
    if (quit_) {
        return;  // the app is gone: nothing advances
    }
    // Input is read at the start of a frame, UI first, as on a device.
    if (pendingUi_) {
        // Root points are screen pixels here: the script's point goes to the root unchanged.
        UiReader::Touch(pendingUi_->phase, pendingUi_->x, pendingUi_->y);
        pendingUi_.reset();
    }
    engine::Engine::Instance().Frame(kFrameSeconds);
    pointer_.EndFrame();
    if (QuitAsked()) {
        Quit();
    }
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

/*
 * Connects the game's layers and brings them up in a fixed order: engine services, then content
 * and hooks, then the start scene, whose component loads the game scene registered just before.
 * Lower layers reach the services above them through function objects assigned here. These query
 * the service when called, not when wired, so they can be installed before the services have
 * values to give.
 */
#include "game/boot/Bootstrap.h"

#include "data/SkinMgr.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "framework/Loom.h"
#include "framework/SoundManager.h"
#include "game/boot/BootPrefabs.h"
#include "game/boot/BootScenes.h"
#include "game/boot/GameStart.h"
#include "game/fx/FxPrefabs.h"
#include "game/play/PhysicsMgr.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayPrefabs.h"
#include "game/powerups/PowerUpPrefabs.h"
#include "gui/UIConfig.h"
#include "sdk/ABService.h"
#include "sdk/AdPosition.h"
#include "sdk/GameTagHelper.h"
#include "ui/FUIMgr.h"
#include "ui/WinFty.h"

namespace Vyx {

// Comes before any content or scene, so that preferences are read from the given folder and random
// draws follow the given seed.
void Bootstrap::InstallHeadlessServices(const HeadlessOptions& options) {
    engine::Audio::UseNullBackend();  // never opens a sound device
    engine::Random::Seed(options.seed);
    engine::PlayerPrefs::Open(options.dataDir);
    Loom::Initialize();
}

void Bootstrap::WirePlayHooks() {
    PlayHooks& hooks = PlayHooks::Get();
    hooks.statics = [](const PlayStatics& event) {
        // The optional is dereferenced only when set; otherwise the shorter overload is called,
        // which keeps a missing value distinct from an empty one.
        if (event.ebk2) {
            GameTagHelper::Statics512(event.eventName, event.ebk1, *event.ebk2, event.expands);
        } else {
            GameTagHelper::Statics512(event.eventName, event.ebk1, event.expands);
        }
    };
    hooks.gameDifficulty = [] { return ABService::GetGameDifficulty(); };
    hooks.propsGuide = [] { return ABService::GetPropsGuide(); };
    hooks.reward128_256 = [] { return ABService::GetReward128_256(); };
    hooks.openGameOverWindow = [] { WinFty::OpenGameOverWindow(); };
    hooks.openMaxCubeWindow = [] { WinFty::OpenMaxCubeWindow(); };
    hooks.setBannerVisible = [](bool visible) { GameTagHelper::SetBannerVisible(visible); };
    hooks.showRestartAd = [] {
        GameTagHelper::ShowAd(AdPosition::AdPosition_Full, &AdPosition::AD_RESTART, {});
    };
    // Reads the component on each call, so a changed speed counts from the next hop. Without a
    // GameStart it falls back to the constant that initialises that field.
    hooks.hopSpeed = [] {
        const GameStart* start = GameStart::Instance();
        return start != nullptr ? start->speed : PlayTuning::kGameStartSpeed;
    };
}

void Bootstrap::WireLowerLayers() {
    // The skin set of a new player follows the remote switch; data/ cannot see the SDK.
    UI::Skin::SkinMgr::SetDefaultSceneSource([] { return ABService::GetDefaultSkin(); });
    // Button sounds of the packages; the toolkit's UI volume (0 while effects are off) gates
    // them before they get here.
    gui::UIConfig::SetSoundPlayer([](const std::string& sound, float volume) {
        SoundManager::Instance().Play(sound, volume);
    });
}

void Bootstrap::RegisterContent() {
    PhysicsMgr::InstallWorld();
    WirePlayHooks();
    WireLowerLayers();
    PlayPrefabs::Register();
    PowerUpPrefabs::Register();  // the same bodies, carrying the bomb's and the magnet's logic
    FxPrefabs::Register();
    BootPrefabs::Register();
    BootScenes::RegisterGameScene();
}

void Bootstrap::Shutdown() {
    FUIMgr::Instance().DestroyAll();
    engine::Engine::Instance().Reset();
}

GameStart& Bootstrap::BringUpHeadless(const HeadlessOptions& options) {
    InstallHeadlessServices(options);
    RegisterContent();
    return BootScenes::BuildStartScene();
}

}  // namespace Vyx

#include "game/boot/Bootstrap.h"

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "framework/Loom.h"
#include "game/boot/BootPrefabs.h"
#include "game/boot/BootScenes.h"
#include "game/fx/FxPrefabs.h"

namespace Vyx {

void Bootstrap::InstallHeadlessServices(const HeadlessOptions& options) {
    // Physics world and null audio are installed here once the engine has them.
    engine::Log::Info("start-up: physics and null audio (not wired)");
    engine::Random::Seed(options.seed);
    engine::PlayerPrefs::Open(options.dataDir);
    Loom::Initialize();
}

void Bootstrap::RegisterContent() {
    FxPrefabs::Register();
    BootPrefabs::Register();
    BootScenes::RegisterGameScene();
}

GameStart& Bootstrap::BringUpHeadless(const HeadlessOptions& options) {
    InstallHeadlessServices(options);
    RegisterContent();
    return BootScenes::BuildStartScene();
}

}  // namespace Vyx

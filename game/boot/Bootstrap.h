#pragma once

#include <cstdint>
#include <filesystem>

namespace Vyx {

class GameStart;

/// Brings the game up without a window: the engine services, the models and scenes, and the
/// first scene. The caller then runs frames.
class Bootstrap {
public:
    struct HeadlessOptions {
        std::filesystem::path dataDir;
        std::uint32_t seed = 5489;
    };

    static GameStart& BringUpHeadless(const HeadlessOptions& options);

    /// The end of the run, before static destruction: every window goes (while the event bus
    /// and the field they talk to still exist), then every scene object and engine service.
    static void Shutdown();

    /// Models and scenes of every game layer; part of any bring-up.
    static void RegisterContent();
    /// Points the field's outside calls (analytics, remote switches, windows, ads, the hop
    /// gain) at the services of the layers above it.
    static void WirePlayHooks();
    /// Points the data and UI toolkit layers at what they read from above: the remote skin
    /// switch and the player of button sounds.
    static void WireLowerLayers();

private:
    static void InstallHeadlessServices(const HeadlessOptions& options);
};

}  // namespace Vyx

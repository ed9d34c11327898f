#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gui {

/// Process-wide settings of the toolkit.
class UIConfig {
public:
    /// Plays a UI sound (a resource path) at a volume in [0, 1]; the game installs it.
    using SoundPlayer = std::function<void(const std::string& sound, float volume)>;

    /// The global volume of UI sounds (button sounds); clamped to [0, 1].
    static void SetSoundVolume(float volume);
    static float soundVolume();
    static void SetSoundPlayer(SoundPlayer player);
    /// Plays through the installed player at the global volume; silent without a player, a
    /// sound or any volume.
    static void PlaySound(const std::string& sound, float volumeScale = 1.0f);

    /// The enhanced text outline effect (a nicer, costlier outline for every text).
    static void SetEnhancedTextOutline(bool on);
    static bool enhancedTextOutline();

    /// Dynamic fonts by name: name -> the font's resource path ("Font/Rubik-Bold").
    static void RegisterFont(std::string_view name, std::string_view resourcePath);
    static std::optional<std::string> FontPath(std::string_view name);

    /// The game's texts by table row, in the player's language: "" for a row it lacks.
    using TextSource = std::function<std::string(int id)>;
    static void SetTextSource(TextSource source);
    /// Row `id` from the text source; `fallback` without an id, a source or that row.
    static std::string LocalText(int id, const std::string& fallback);

    /// Back to the defaults (volume 1, no player, outline off, no fonts, no texts); for tests.
    static void Reset();
};

}  // namespace gui

/*
 * Keeps the toolkit's global settings in one State object that the static UIConfig methods read
 * and write. The game installs a sound player and a text source as callbacks, and PlaySound and
 * LocalText call them, falling back quietly when none is set. Nothing here takes a lock, so calls
 * from several threads need outside ordering.
 */
#include "gui/UIConfig.h"

#include <algorithm>
#include <map>

namespace gui {

namespace {

struct State {
    float soundVolume = 1.0f;
    UIConfig::SoundPlayer player;
    bool enhancedOutline = false;
    std::map<std::string, std::string, std::less<>> fonts;
    UIConfig::TextSource texts;
};

// A function-local static is built on the first call, so other static initialisers may use the
// settings.
State& state() {
    static State s;
    return s;
}

}  // namespace

void UIConfig::SetSoundVolume(float volume) {
    state().soundVolume = std::clamp(volume, 0.0f, 1.0f);
}
float UIConfig::soundVolume() {
    return state().soundVolume;
}
void UIConfig::SetSoundPlayer(SoundPlayer player) {
    state().player = std::move(player);
}

void UIConfig::PlaySound(const std::string& sound, float volumeScale) {
    // The scale multiplies the global volume: 0.5 with a scale of 0.5 plays at 0.25.
    const float volume = state().soundVolume * volumeScale;
    if (sound.empty() || volume <= 0.0f || !state().player) {
        return;
    }
    state().player(sound, volume);
}

void UIConfig::SetEnhancedTextOutline(bool on) {
    state().enhancedOutline = on;
}
bool UIConfig::enhancedTextOutline() {
    return state().enhancedOutline;
}

void UIConfig::RegisterFont(std::string_view name, std::string_view resourcePath) {
    state().fonts.insert_or_assign(std::string(name), std::string(resourcePath));
}

std::optional<std::string> UIConfig::FontPath(std::string_view name) {
    const auto it = state().fonts.find(name);
    if (it == state().fonts.end()) {
        return std::nullopt;
    }
    return it->second;
}

void UIConfig::SetTextSource(TextSource source) {
    state().texts = std::move(source);
}

std::string UIConfig::LocalText(int id, const std::string& fallback) {
    if (id == 0 || !state().texts) {
        return fallback;
    }
    std::string text = state().texts(id);
    return text.empty() ? fallback : text;
}

void UIConfig::Reset() {
    state() = State{};
}

}  // namespace gui

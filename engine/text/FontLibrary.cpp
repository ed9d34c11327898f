/*
 * Caches fonts at two levels: by requested name, then by file and face index, so two names that
 * resolve to the same face share one Font. Fallbacks are chosen per character, whatever the
 * primary font, trying faces already loaded before asking fontconfig.
 */
#include "engine/text/FontLibrary.h"

#include "engine/Log.h"

namespace engine {

std::shared_ptr<const Font> FontLibrary::Get(std::string_view name) {
    const std::string key(name);
    if (const auto it = byName_.find(key); it != byName_.end()) {
        return it->second;
    }
    std::shared_ptr<const Font> font;
    if (const auto face = FontLocator::Find(name)) {
        font = LoadFace(*face);
    }
    // A null result is stored too, so a failed name is not searched for or logged again.
    byName_.emplace(key, font);
    return font;
}

std::shared_ptr<const Font> FontLibrary::LoadFace(const FontFace& face) {
    const auto key = std::make_pair(face.path, face.index);
    if (const auto it = byFile_.find(key); it != byFile_.end()) {
        return it->second;
    }
    auto font = Font::Load(face);
    byFile_.emplace(key, font);
    return font;
}

const Font& FontLibrary::FontFor(const Font& primary, char32_t codepoint) {
    if (primary.HasGlyph(codepoint) || codepoint < 0x20) {
        return primary;
    }
    if (const auto it = fallbackFor_.find(codepoint); it != fallbackFor_.end()) {
        return it->second != nullptr ? *it->second : primary;
    }
    const Font* found = nullptr;
    for (const auto& font : fallbacks_) {
        if (font->HasGlyph(codepoint)) {
            found = font.get();
            break;
        }
    }
    if (found == nullptr) {
        if (const auto face = FontLocator::FindCovering(codepoint)) {
            // The match is only fontconfig's nearest, so the glyph is checked before the face
            // joins the fallbacks.
            if (auto font = LoadFace(*face); font && font->HasGlyph(codepoint)) {
                fallbacks_.push_back(font);
                found = font.get();
            }
        }
    }
    // The raw pointer stays valid because fallbacks_ owns the font; null records that nothing
    // covers the character.
    fallbackFor_.emplace(codepoint, found);
    return found != nullptr ? *found : primary;
}

}  // namespace engine

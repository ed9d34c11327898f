// The browser has no fontconfig: the faces it would pick on the desktop are bundled with the
// game's data (copied from Debian's font packages at build time) and found through this table.
#include "engine/text/FontLocator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct BundledFace {
    std::string_view name;  // lower case, as the game asks for it
    std::string_view family;
    std::string_view file;
};

// The game's own names and the families' style names, to the faces fontconfig picks for them.
// The text is all Roboto; DejaVu Sans is bundled only as its symbol blocks, the fallback for the
// characters Roboto lacks, so names that ask for DejaVu get Roboto's text faces.
constexpr std::array kFaces{
    BundledFace{"rubik-medium", "Roboto", "Roboto-Medium.ttf"},
    BundledFace{"roboto-bold", "Roboto", "Roboto-Bold.ttf"},
    BundledFace{"rubik-bold", "Roboto", "Roboto-Bold.ttf"},
    BundledFace{"roboto-medium", "Roboto", "Roboto-Medium.ttf"},
    BundledFace{"dejavu sans", "Roboto", "Roboto-Medium.ttf"},
    BundledFace{"dejavu sans-regular", "Roboto", "Roboto-Medium.ttf"},
    BundledFace{"dejavu sans-bold", "Roboto", "Roboto-Bold.ttf"},
};
constexpr BundledFace kFallback = kFaces[0];
constexpr BundledFace kSymbols{"dejavu sans symbols", "DejaVu Sans", "DejaVuSans-Symbols.ttf"};
constexpr BundledFace kCjk{"wenquanyi micro hei", "WenQuanYi Micro Hei", "wqy-microhei.ttc"};

std::filesystem::path FontFolder() {
    const char* env = std::getenv("CUBELANE_FONTS");
    return env != nullptr && *env != '\0' ? std::filesystem::path(env)
                                          : std::filesystem::path(CUBELANE_BUNDLED_FONTS);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<FontFace> Bundled(const BundledFace& face) {
    const std::filesystem::path path = FontFolder() / face.file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return FontFace{path.string(), 0, std::string(face.family)};
}

}  // namespace

std::optional<FontFace> FontLocator::Find(std::string_view name) {
    const std::string wanted = Lower(name);
    const auto found = std::find_if(kFaces.begin(), kFaces.end(),
                                    [&](const BundledFace& face) { return face.name == wanted; });
    if (found != kFaces.end()) {
        if (auto face = Bundled(*found)) {
            return face;
        }
    }
    auto fallback = Bundled(kFallback);
    if (!fallback) {
        Log::Error("Fonts: no bundled font in " + FontFolder().string());
        return std::nullopt;
    }
    Log::Warning("Fonts: \"" + std::string(name) + "\" is not bundled, using " + fallback->family);
    return fallback;
}

std::optional<FontFace> FontLocator::FindCovering(char32_t codepoint) {
    // As fontconfig does, always answer a face: the caller checks the glyph is really there.
    if (IsCjk(codepoint)) {
        if (auto face = Bundled(kCjk)) {
            return face;
        }
    }
    return Bundled(kSymbols);
}

}  // namespace engine

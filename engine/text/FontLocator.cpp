/*
 * Turns a font name or a character into an installed font file by querying fontconfig. Find splits
 * the name into family and weight, builds a pattern from them and hands it to Match; FindCovering
 * builds its pattern from a character set instead. Match does the shared work and copies what it
 * needs out of the result. Both entry points first make sure fontconfig has been initialised.
 */
#include "engine/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "engine/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct FamilyAndWeight {
    std::string family;
    int weight;
};

// Names must be written in lower case, since Parse compares them with the lowered request.
struct Alias {
    std::string_view name;
    std::string_view family;
    int weight;
};

// The game's own font names and what stands in for them on this system.
constexpr std::array kAliases{
    Alias{"rubik-medium", "Roboto", FC_WEIGHT_MEDIUM},
    Alias{"roboto-bold", "Roboto", FC_WEIGHT_BOLD},
    Alias{"rubik-bold", "Roboto", FC_WEIGHT_BOLD},
};

struct StyleWord {
    std::string_view word;
    int weight;
};

constexpr std::array kStyles{
    StyleWord{"thin", FC_WEIGHT_THIN},       StyleWord{"light", FC_WEIGHT_LIGHT},
    StyleWord{"regular", FC_WEIGHT_REGULAR}, StyleWord{"medium", FC_WEIGHT_MEDIUM},
    StyleWord{"bold", FC_WEIGHT_BOLD},       StyleWord{"black", FC_WEIGHT_BLACK},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

/// "Roboto-Bold" -> Roboto, bold; names without a known style word keep the regular weight.
FamilyAndWeight Parse(std::string_view name) {
    // Aliases are tried before the name is split, so "Rubik-Bold" becomes Roboto, bold, and never
    // reaches the dash rule.
    const std::string lower = Lower(name);
    for (const Alias& alias : kAliases) {
        if (alias.name == lower) {
            return {std::string(alias.family), alias.weight};
        }
    }
    // The last dash separates the style, so "Noto-Sans-Bold" gives family "Noto-Sans". Lowering
    // works byte by byte and keeps the length, so the position found in `name` also fits `lower`.
    if (const auto dash = name.rfind('-'); dash != std::string_view::npos) {
        const std::string style = lower.substr(dash + 1);
        for (const StyleWord& word : kStyles) {
            if (word.word == style) {
                return {std::string(name.substr(0, dash)), word.weight};
            }
        }
    }
    // An unknown style stays part of the family: "Foo-Wide" is looked up whole, dash included.
    return {std::string(name), FC_WEIGHT_REGULAR};
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};

// The static runs FcInit once; a failure is remembered and not retried.
bool Initialised() {
    static const bool ok = FcInit() == FcTrue;
    return ok;
}

// Applies the user's configuration and then the defaults to the pattern, in that order, because
// FcFontMatch expects both to have been done. The caller's pattern is modified by this.
std::optional<FontFace> Match(FcPattern& pattern) {
    FcConfigSubstitute(nullptr, &pattern, FcMatchPattern);
    FcDefaultSubstitute(&pattern);
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(nullptr, &pattern, &result));
    if (!match) {
        return std::nullopt;
    }
    // The strings fetched below belong to `match`, so they are copied into `face` before it is
    // destroyed on return.
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    FontFace face;
    face.path = reinterpret_cast<const char*>(file);
    // When the pattern has no index, the default of 0 stays, meaning the first face in the file.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch) {
        face.family = reinterpret_cast<const char*>(family);
    }
    return face;
}

}  // namespace

std::optional<FontFace> FontLocator::Find(std::string_view name) {
    if (!Initialised()) {
        Log::Error("Fonts: fontconfig could not be initialised");
        return std::nullopt;
    }
    const FamilyAndWeight wanted = Parse(name);
    const PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(wanted.family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, wanted.weight);
    auto face = Match(*pattern);
    if (!face) {
        Log::Error("Fonts: no font installed for \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    // Compared with the family after aliasing, so "Rubik-Bold" served by Roboto gives no warning.
    // Only the family counts here; a different weight goes unreported.
    if (Lower(face->family) != Lower(wanted.family)) {
        Log::Warning("Fonts: \"" + std::string(name) + "\" is not installed, using " +
                     face->family);
    }
    return face;
}

std::optional<FontFace> FontLocator::FindCovering(char32_t codepoint) {
    if (!Initialised()) {
        return std::nullopt;
    }
    const PatternPtr pattern(FcPatternCreate());
    const std::unique_ptr<FcCharSet, CharSetDeleter> chars(FcCharSetCreate());
    FcCharSetAddChar(chars.get(), codepoint);
    // The pattern takes its own reference to the set, so `chars` can release its one at the end of
    // the function.
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
    if (IsCjk(codepoint)) {
        // Prefer the Chinese face over whatever else happens to cover the character.
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    }
    // fontconfig always answers something: the caller checks the face really has the glyph.
    return Match(*pattern);
}

}  // namespace engine

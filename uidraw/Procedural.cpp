/*
 * Supplies the colours and simple shapes that stand in for bitmap art. PanelColorFor reduces a
 * picture URL to its lower-case last segment, looks for a keyword in it and otherwise hashes it
 * into a small palette. ToCanvas and Tinted turn a colour into the one to be drawn, with Greyed as
 * their shared last step. The rest is rectangle arithmetic and a two-shape icon; nothing here
 * keeps state between calls.
 */
#include "uidraw/Procedural.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace uidraw {
namespace {

struct Keyword {
    std::string_view word;
    engine::Color color;
};

// Searched from the top, and the first word found anywhere in the name wins, so order is priority:
// "btn_close" is red because "close" precedes "btn", while "btn_green" is orange.
constexpr std::array kKeywords{
    Keyword{"close", {0.90f, 0.28f, 0.26f, 1.0f}}, Keyword{"bg", {0.10f, 0.13f, 0.24f, 0.92f}},
    Keyword{"mask", {0.0f, 0.0f, 0.0f, 0.55f}},    Keyword{"back", {0.12f, 0.16f, 0.30f, 0.92f}},
    Keyword{"btn", {1.00f, 0.62f, 0.16f, 1.0f}},   Keyword{"button", {1.00f, 0.62f, 0.16f, 1.0f}},
    Keyword{"coin", {1.00f, 0.80f, 0.20f, 1.0f}},  Keyword{"gold", {1.00f, 0.80f, 0.20f, 1.0f}},
    Keyword{"star", {1.00f, 0.84f, 0.25f, 1.0f}},  Keyword{"bar", {0.35f, 0.85f, 0.40f, 1.0f}},
    Keyword{"frame", {0.96f, 0.93f, 0.86f, 1.0f}}, Keyword{"panel", {0.96f, 0.93f, 0.86f, 1.0f}},
    Keyword{"white", {0.97f, 0.97f, 0.97f, 1.0f}}, Keyword{"green", {0.30f, 0.80f, 0.35f, 1.0f}},
    Keyword{"red", {0.90f, 0.28f, 0.26f, 1.0f}},   Keyword{"blue", {0.25f, 0.55f, 0.95f, 1.0f}},
};

constexpr std::array kPalette{
    engine::Color{0.98f, 0.55f, 0.35f, 1.0f}, engine::Color{0.36f, 0.70f, 0.98f, 1.0f},
    engine::Color{0.55f, 0.85f, 0.45f, 1.0f}, engine::Color{0.80f, 0.50f, 0.95f, 1.0f},
    engine::Color{0.98f, 0.78f, 0.30f, 1.0f}, engine::Color{0.40f, 0.85f, 0.80f, 1.0f},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

engine::Color PanelColorFor(std::string_view url) {
    // Only the picture's own name counts, not its package.
    const std::string name = Lower(url.substr(std::min(url.size(), url.rfind('/') + 1)));
    for (const Keyword& keyword : kKeywords) {
        if (name.find(keyword.word) != std::string::npos) {
            return keyword.color;
        }
    }
    // No keyword matched. Unsigned wrap-around is harmless here, as the remainder stays a valid
    // index: "ab" gives 97 * 31 + 98 = 3105, and 3105 % 6 picks entry 3.
    std::size_t hash = 0;
    for (const char c : name) {
        hash = hash * 31 + static_cast<unsigned char>(c);
    }
    return kPalette[hash % kPalette.size()];
}

namespace {

// A disabled element's look: its brightness, without colour.
engine::Color Greyed(engine::Color color) {
    // The weights add up to 1, so white stays white. Alpha is left alone, so a grayed element
    // keeps its fade.
    color.r = color.g = color.b = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    return color;
}

}  // namespace

engine::Color ToCanvas(const gui::Color& color, float alpha, bool grayed) {
    const engine::Color out{color.r, color.g, color.b, color.a * alpha};
    return grayed ? Greyed(out) : out;
}

engine::Color Tinted(const engine::Color& color, const engine::Color& tint, bool grayed) {
    const engine::Color out{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    return grayed ? Greyed(out) : out;
}

engine::UiRect Intersect(const engine::UiRect& a, const std::optional<engine::UiRect>& b) {
    if (!b) {
        return a;
    }
    const float x0 = std::max(a.x, b->x), y0 = std::max(a.y, b->y);
    const float x1 = std::min(a.x + a.width, b->x + b->width);
    const float y1 = std::min(a.y + a.height, b->y + b->height);
    // Rectangles that don't meet would give negative sizes; clamping makes them empty. Spans 0 to
    // 10 and 20 to 30 give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

float PanelRadius(const engine::UiRect& rect) {
    return std::min(std::min(rect.width, rect.height) * 0.18f, 40.0f);
}

void AddIcon(engine::UiCanvas& canvas, const engine::UiRect& rect, const engine::Color& color) {
    canvas.AddRoundedRect(rect, PanelRadius(rect), color);
    // The disc is half the shorter side across: a 200 by 100 panel gets a disc of 50, inset by 75
    // and 25.
    const float side = std::min(rect.width, rect.height) * 0.5f;
    const engine::Color light{std::min(color.r + 0.3f, 1.0f), std::min(color.g + 0.3f, 1.0f),
                              std::min(color.b + 0.3f, 1.0f), color.a};
    canvas.AddRoundedRect(
        {rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side},
        side * 0.5f, light);
}

}  // namespace uidraw

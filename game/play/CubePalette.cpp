/*
 * Holds the fixed table of cube colours and measures how far two colours stand apart. Find
 * searches the same table that All exposes, while Contrast brings both colours to a luminance
 * through Linear first. The table lasts for the whole run, so the span and pointers handed out
 * stay valid.
 */
#include "game/play/CubePalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Vyx {
namespace {

// Takes red from the top byte: 0xFF8C2E gives 255, 140 and 46, so about 1.0, 0.55 and 0.18.
constexpr engine::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            1.0f};
}

constexpr engine::Color kWhite = Hex(0xFFFFFF);
constexpr engine::Color kInk = Hex(0x1C1C22);

// Neighbouring numbers differ in hue and in lightness; light faces carry ink, dark ones white.
constexpr std::array<CubeColour, 20> kPalette{{
    {2, "Lemon", Hex(0xFFE14D), kInk},
    {4, "Tangerine", Hex(0xFF8C2E), kInk},
    {8, "Cherry", Hex(0xD62839), kWhite},
    {16, "Magenta", Hex(0xC2267F), kWhite},
    {32, "Violet", Hex(0x8E44AD), kWhite},
    {64, "Cobalt", Hex(0x2F5FD0), kWhite},
    {128, "Sky", Hex(0x46B3F0), kInk},
    {256, "Teal", Hex(0x12A39A), kInk},
    {512, "Lime", Hex(0x8BD13A), kInk},
    {1024, "Forest", Hex(0x2E7D32), kWhite},
    {2048, "Gold", Hex(0xF2B418), kInk},
    {4096, "Rust", Hex(0xB5451B), kWhite},
    {8192, "Rose", Hex(0xF48FB1), kInk},
    {16384, "Indigo", Hex(0x3F3A9E), kWhite},
    {32768, "Mint", Hex(0x7FE0C0), kInk},
    {65536, "Plum", Hex(0x6A1B4D), kWhite},
    {131072, "Navy", Hex(0x1B2A5C), kWhite},
    {262144, "Sand", Hex(0xE0C9A6), kInk},
    {524288, "Charcoal", Hex(0x3A3F47), kWhite},
    {1048576, "Pearl", Hex(0xF2F2F7), kInk},
}};

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f
                               : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so white comes out at 1 and black at 0.
float Luminance(const engine::Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

}  // namespace

std::span<const CubeColour> CubePalette::All() {
    return kPalette;
}

const CubeColour* CubePalette::Find(int number) {
    const auto it = std::find_if(kPalette.begin(), kPalette.end(),
                                 [number](const CubeColour& c) { return c.number == number; });
    // Only exact matches count, so 3 gives null and callers must check.
    return it == kPalette.end() ? nullptr : &*it;
}

float CubePalette::Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so argument order does not matter: equal colours give 1,
    // black and white 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace Vyx

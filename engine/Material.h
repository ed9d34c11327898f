#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

/// How a surface is drawn: a base colour, an optional label printed on each face (the cube
/// numbers) with its colour, and an optional texture path. Shared by every renderer using it.
struct Material {
    std::string name;
    Color color;
    std::string label;
    Color labelColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string texture;
};

/// Materials by resource path ("cube_2/2048"), registered by the game's content code.
class Materials {
public:
    static void Register(std::string path, Material material);
    /// The shared material, or null with a logged error when none is registered.
    static std::shared_ptr<const Material> Load(std::string_view path);
    /// A material of one's own to change, copied from `from` (a default one for null). Effects
    /// take one each time they are built: its memory is pooled.
    static std::shared_ptr<Material> Own(const Material* from = nullptr);
    static void Clear();
};

}  // namespace engine

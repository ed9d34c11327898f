#pragma once

#include <optional>
#include <string_view>

namespace gui {

/// A point or a size in UI units (the root's design space is 1080 x 1920, y pointing down).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Vec2&) const = default;
};

/// An axis-aligned rectangle in UI units.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// A colour with components in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// "#rrggbb" or "#rrggbbaa"; nothing for any other text.
    static std::optional<Color> Parse(std::string_view text);
    bool operator==(const Color&) const = default;
};

/// A 2-D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Matrix2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Matrix2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix2D Rotate(float degrees);

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This transform applied after `inner`.
    Matrix2D operator*(const Matrix2D& inner) const;
    /// Nothing when the transform squashes space flat (a scale of 0).
    std::optional<Matrix2D> Inverse() const;
};

}  // namespace gui

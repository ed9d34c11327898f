/*
 * Parses hex colours and does the matrix work of rotating, composing and inverting. Input without
 * an answer, such as a malformed colour or a matrix that flattens space, gives an empty optional.
 */
#include "gui/Geometry.h"

#include <cmath>
#include <numbers>

namespace gui {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha stays 1 when the text has only six digits: "#ff8000" gives 1, 128/255 (about 0.5), 0
    // and 1.
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, part = 0; i < text.size(); i += 2, ++part) {
        const auto high = HexDigit(text[i]);
        const auto low = HexDigit(text[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        parts[part] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

Matrix2D Matrix2D::Rotate(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // With y pointing down, a positive angle turns clockwise on the screen: 90 degrees takes (1,
    // 0) to (0, 1).
    return {cs, sn, -sn, cs, 0, 0};
}

Matrix2D Matrix2D::operator*(const Matrix2D& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

std::optional<Matrix2D> Matrix2D::Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) {
        return std::nullopt;
    }
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    // The shift is inverted through the new linear part: a scale of 2 with tx 10 becomes a scale
    // of 0.5 with tx -5.
    return Matrix2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace gui

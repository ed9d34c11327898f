#pragma once

// The browser's GL: WebGL 2, which is OpenGL ES 3.0.
#include <GLES3/gl3.h>

#include <optional>
#include <string>

namespace engine::platform {

/// Put before every shader source: GLSL ES 3.00 wants the precisions the desktop assumes.
inline constexpr const char* kShaderHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n";

inline constexpr int kGlMajorVersion = 3;
inline constexpr int kGlMinorVersion = 0;
inline constexpr bool kGlEs = true;
inline constexpr const char* kGlName = "WebGL 2";

/// WebGL 2 has no multisampled textures: multisampled frames are resolved by a blit.
inline constexpr GLenum kMultisampleTexture = GL_NONE;
inline GLint MaxMultisampleColourSamples() {
    return 0;
}
inline void AllocateMultisampleColour(GLsizei /*samples*/, GLsizei /*width*/, GLsizei /*height*/) {}

/// A WebGL 2 context is all the renderer needs, and the window only makes that kind.
inline std::optional<std::string> MissingGlVersion() {
    return std::nullopt;
}

}  // namespace engine::platform

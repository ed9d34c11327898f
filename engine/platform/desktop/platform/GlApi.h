#pragma once

// The desktop's GL: OpenGL 3.3 core through epoxy. Include this, never epoxy or SDL_opengl.h
// directly: they declare the same symbols.
#include <epoxy/gl.h>

#include <optional>
#include <string>

namespace engine::platform {

/// Put before every shader source: the shaders are written once for GLSL 3.30 core and
/// GLSL ES 3.00, which share this subset.
inline constexpr const char* kShaderHeader = "#version 330 core\n";

inline constexpr int kGlMajorVersion = 3;
inline constexpr int kGlMinorVersion = 3;
inline constexpr bool kGlEs = false;
inline constexpr const char* kGlName = "OpenGL 3.3 core";

/// Multisampled colour a shader reads sample by sample, so the frame is resolved in the pass
/// that presents it, without a blit.
inline constexpr GLenum kMultisampleTexture = GL_TEXTURE_2D_MULTISAMPLE;
inline GLint MaxMultisampleColourSamples() {
    GLint samples = 0;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &samples);
    return samples;
}
inline void AllocateMultisampleColour(GLsizei samples, GLsizei width, GLsizei height) {
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width, height, GL_TRUE);
}

/// Why the current context cannot run the renderer, or nothing when it can.
inline std::optional<std::string> MissingGlVersion() {
    const int version = epoxy_gl_version();
    if (version >= 33) {
        return std::nullopt;
    }
    return "OpenGL 3.3 is needed, the context offers " + std::to_string(version / 10) + "." +
           std::to_string(version % 10);
}

}  // namespace engine::platform

#pragma once

// Included only by engine/gl sources: owns GL object names.
#include "platform/GlApi.h"

#include <utility>

namespace engine::gl {

/// One GL object name, deleted with `Delete` when the handle goes. Needs a current context.
template <void (*Delete)(GLuint)>
class Handle {
public:
    Handle() = default;
    explicit Handle(GLuint name) : name_(name) {}
    ~Handle() { Reset(); }
    Handle(Handle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset() {
        if (name_ != 0) {
            Delete(name_);
            name_ = 0;
        }
    }

private:
    GLuint name_ = 0;
};

inline void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
inline void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
inline void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
inline void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}
inline void DeleteShader(GLuint name) {
    glDeleteShader(name);
}
inline void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
inline void DeleteRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}

using Buffer = Handle<DeleteBuffer>;
using VertexArray = Handle<DeleteVertexArray>;
using Texture = Handle<DeleteTexture>;
using Program = Handle<DeleteProgram>;
using Shader = Handle<DeleteShader>;
using Framebuffer = Handle<DeleteFramebuffer>;
using Renderbuffer = Handle<DeleteRenderbuffer>;

inline Buffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return Buffer(name);
}
inline VertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return VertexArray(name);
}
inline Texture MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return Texture(name);
}
inline Framebuffer MakeFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return Framebuffer(name);
}
inline Renderbuffer MakeRenderbuffer() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return Renderbuffer(name);
}

/// A linked program from two sources, each written without a #version line (the platform's
/// shader header goes first); empty with a logged error (naming `what`) on failure.
Program BuildProgram(const char* what, const char* vertexSource, const char* fragmentSource);

}  // namespace engine::gl

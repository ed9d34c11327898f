/*
 * Compiles a vertex and a fragment shader and links them into a program. Any failure is logged
 * under the caller's label and returned as an empty handle, which callers test before use.
 */
#include "engine/gl/GlHandles.h"

#include <string>

#include "engine/Log.h"

namespace engine::gl {
namespace {

Shader Compile(const char* what, GLenum type, const char* source) {
    Shader shader(glCreateShader(type));
    // The platform's header goes in front of every source. The null length array below means both
    // strings are null-terminated.
    const char* const parts[] = {platform::kShaderHeader, source};
    glShaderSource(shader.get(), 2, parts, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader.get(), sizeof log, nullptr, log);
        Log::Error(std::string("GL: the ") + what + " shader does not compile: " + log);
        return {};
    }
    return shader;
}

}  // namespace

Program BuildProgram(const char* what, const char* vertexSource, const char* fragmentSource) {
    const Shader vertex = Compile(what, GL_VERTEX_SHADER, vertexSource);
    const Shader fragment = Compile(what, GL_FRAGMENT_SHADER, fragmentSource);
    // Tested after both compilations, so errors in both shaders are logged in one run.
    if (!vertex || !fragment) {
        return {};
    }
    Program program(glCreateProgram());
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    // Shaders that compile alone can still fail here, for instance when their in and out variables
    // disagree.
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
        Log::Error(std::string("GL: the ") + what + " program does not link: " + log);
        return {};
    }
    return program;
}

}  // namespace engine::gl

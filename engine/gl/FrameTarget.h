#pragma once

#include <optional>

#include "engine/gl/AntiAliasing.h"
#include "engine/gl/GlHandles.h"

namespace engine::gl {

/// The frame is drawn into this target, then put on the window's framebuffer in one pass:
/// multisampled colour averaged by that pass (GL 3.3 core) or first resolved into a texture by
/// a blit (GLES 3.0 / WebGL 2), or a plain texture blended along its edges.
class FrameTarget {
public:
    /// Null-safe: a target that failed to build reports !ready() and the renderer draws
    /// straight into the window.
    bool Build();
    bool ready() const { return static_cast<bool>(present_); }

    void SetMode(AntiAliasing mode) { requested_ = mode; }
    /// The mode in use at the last Begin (Automatic never: it is resolved by then).
    AntiAliasing mode() const { return mode_; }
    int samples() const { return samples_; }

    /// Binds the target for drawing at this size (reallocated when it changes).
    void Begin(int width, int height);
    /// Resolves and draws the frame onto the window's framebuffer; one draw call.
    void Present();

private:
    void Allocate(int width, int height, AntiAliasing mode);
    void ReleaseTargets();
    void AllocateResolved(int width, int height);
    bool AllocateMultisampled(int width, int height);
    bool AttachMultisampled(int width, int height, bool asTexture);
    bool BuildResolve();

    AntiAliasing requested_ = AntiAliasing::Automatic;
    AntiAliasing mode_ = AntiAliasing::PostProcess;
    int samples_ = 0;
    int width_ = 0;
    int height_ = 0;
    GLint maxSamples_ = 0;
    GLint maxTextureSamples_ = 0;
    std::optional<AntiAliasing> allocatedFor_;

    /// The multisampled colour is a texture the present pass averages, with no blit.
    bool sampledInPresent_ = false;
    bool resolveFailed_ = false;

    Program present_;
    Program resolve_;
    VertexArray emptyVao_;
    Framebuffer multisampled_;
    Renderbuffer msColour_;
    Texture msColourTexture_;
    Renderbuffer msDepth_;
    Framebuffer resolved_;
    Texture colour_;
    Renderbuffer depth_;
};

}  // namespace engine::gl

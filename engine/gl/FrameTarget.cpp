/*
 * Gives the renderer an off-screen framebuffer and copies the result to the window. After Build, a
 * frame runs as Begin, the caller's drawing, then Present. Begin reallocates when the size or the
 * requested mode has changed, and Allocate settles which route applies: a multisampled texture
 * averaged in a shader, a multisampled renderbuffer blitted into a texture, or a plain texture
 * with optional edge blending. That choice is held in mode_ and sampledInPresent_, which Present
 * follows.
 */
#include "engine/gl/FrameTarget.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::gl {
namespace {

// An upper limit: the count is lowered to what the context offers, and below 2 multisampling is
// given up.
constexpr int kWantedSamples = 4;

// One triangle over the whole window, no vertex buffer.
constexpr const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uBlend on: where the brightness jumps, the pixel is blended along the edge (across the
// brightness gradient), a few texels each way; flat areas and fine detail are left alone.
constexpr const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
uniform int uBlend;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 offset) { return texture(uFrame, vUv + offset * uTexel).rgb; }
void main() {
    vec3 centre = texture(uFrame, vUv).rgb;
    if (uBlend == 0) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    float nw = Luma(At(vec2(-1.0, 1.0)));
    float ne = Luma(At(vec2(1.0, 1.0)));
    float sw = Luma(At(vec2(-1.0, -1.0)));
    float se = Luma(At(vec2(1.0, -1.0)));
    float m = Luma(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.1)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 along = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float damp = max((nw + ne + sw + se) * 0.03125, 0.0078125);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damp), -6.0, 6.0);
    vec3 near = 0.5 * (At(along * (-1.0 / 6.0)) + At(along * (1.0 / 6.0)));
    vec3 wide = 0.5 * near + 0.25 * (At(along * -0.5) + At(along * 0.5));
    float w = Luma(wide);
    fragColor = vec4((w < lo || w > hi) ? near : wide, 1.0);
}
)";

// The plain average of a pixel's samples, summed in order as a resolving blit does, so a frame
// looks the same either way.
constexpr const char* kResolveFragment = R"(
uniform sampler2DMS uSamples;
uniform int uSampleCount;
out vec4 fragColor;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uSampleCount; ++i) {
        sum += texelFetch(uSamples, pixel, i).rgb;
    }
    fragColor = vec4(sum * (1.0 / float(uSampleCount)), 1.0);
}
)";

bool Complete() {
    // Tests whichever framebuffer is bound at the time, so the caller must bind its own first.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

// Readiness depends on the present program alone. The resolve program is built later by
// BuildResolve, and its failure just leads to the blit route.
bool FrameTarget::Build() {
    present_ = BuildProgram("frame", kPresentVertex, kPresentFragment);
    emptyVao_ = MakeVertexArray();
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    maxTextureSamples_ = platform::MaxMultisampleColourSamples();
    return ready();
}

void FrameTarget::Allocate(int width, int height, AntiAliasing mode) {
    width_ = width;
    height_ = height;
    ReleaseTargets();
    const bool wanted = mode == AntiAliasing::Automatic || mode == AntiAliasing::Multisample;
    const bool multisample = wanted && AllocateMultisampled(width, height);
    if (wanted && !multisample) {
        Log::Warning("GL: no multisampling here; edges are blended after drawing");
    }
    // Automatic ends here as one of the concrete modes. A request for Multisample that cannot be
    // met becomes PostProcess, while Off stays Off.
    mode_ = multisample                   ? AntiAliasing::Multisample
            : mode == AntiAliasing::Off ? AntiAliasing::Off
                                        : AntiAliasing::PostProcess;
    // When a shader reads the samples directly, no single-sample texture is needed. Otherwise this
    // texture is the target of the blit or of the drawing itself.
    if (!sampledInPresent_) {
        AllocateResolved(width, height);
    }
    // Here the scene is drawn straight into resolved_, so that framebuffer needs its own depth
    // buffer. In the multisampled case depth sits in msDepth_, and resolved_ receives colour only.
    if (mode_ != AntiAliasing::Multisample) {
        depth_ = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_.get());
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Holds the mode asked for, not the one obtained. Comparing with mode_ instead would make
    // Begin reallocate on every frame after a fallback, or whenever Automatic is requested.
    allocatedFor_ = mode;
}

void FrameTarget::ReleaseTargets() {
    multisampled_.Reset();
    msColour_.Reset();
    msColourTexture_.Reset();
    msDepth_.Reset();
    resolved_.Reset();
    colour_.Reset();
    depth_.Reset();
    // Cleared with the handles, so Present cannot take the sample-reading route without its
    // texture, and samples() reports 0 when multisampling is not in use.
    sampledInPresent_ = false;
    samples_ = 0;
}

void FrameTarget::AllocateResolved(int width, int height) {
    colour_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The edge blend reads between texels, which needs linear filtering, and near the border it
    // reads outside the frame, where clamping repeats the edge pixel. The minifying filter must be
    // set because its default expects mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    resolved_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
}

bool FrameTarget::AllocateMultisampled(int width, int height) {
    const int samples = std::min(kWantedSamples, static_cast<int>(maxSamples_));
    if (samples < 2) {
        return false;
    }
    // Set before the attempts below, since AttachMultisampled reads it; ReleaseTargets puts it
    // back to 0 if both fail.
    samples_ = samples;
    // Averaged by the present pass where a shader can read the samples; else resolved by a blit.
    sampledInPresent_ = samples <= maxTextureSamples_ && BuildResolve() &&
                        AttachMultisampled(width, height, true);
    if (sampledInPresent_ || AttachMultisampled(width, height, false)) {
        return true;
    }
    ReleaseTargets();
    return false;
}

bool FrameTarget::AttachMultisampled(int width, int height, bool asTexture) {
    // A failed texture attempt may have left a colour attachment behind, so both kinds are dropped
    // before one is made.
    msColour_.Reset();
    msColourTexture_.Reset();
    multisampled_ = MakeFramebuffer();
    msDepth_ = MakeRenderbuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.get());
    if (asTexture) {
        msColourTexture_ = MakeTexture();
        glBindTexture(platform::kMultisampleTexture, msColourTexture_.get());
        platform::AllocateMultisampleColour(samples_, width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, platform::kMultisampleTexture,
                               msColourTexture_.get(), 0);
    } else {
        msColour_ = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, msColour_.get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msColour_.get());
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_.get());
    // Depth uses the same sample count as colour; a framebuffer with differing counts is
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                     height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              msDepth_.get());
    return Complete();
}

bool FrameTarget::BuildResolve() {
    // A failure is remembered, so resizing the window does not compile the same shader and log the
    // same error again.
    if (!resolve_ && !resolveFailed_) {
        resolve_ = BuildProgram("frame resolve", kPresentVertex, kResolveFragment);
        resolveFailed_ = !resolve_;
    }
    return static_cast<bool>(resolve_);
}

void FrameTarget::Begin(int width, int height) {
    // allocatedFor_ starts empty and equals no mode, so the first Begin always allocates. A change
    // made through SetMode also takes effect here, not at once.
    if (allocatedFor_ != requested_ || width != width_ || height != height_) {
        Allocate(width, height, requested_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER,
                      mode_ == AntiAliasing::Multisample ? multisampled_.get() : resolved_.get());
}

void FrameTarget::Present() {
    if (mode_ == AntiAliasing::Multisample && !sampledInPresent_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.get());
        // Both rectangles are the same size, as a resolving blit requires in GLES 3.0. Depth is
        // not copied because the present pass does not use it.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // The triangle must replace every pixel of the window, so neither depth nor blending may
    // interfere. Both stay off after Present, and a caller that needs them has to enable them
    // again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    if (sampledInPresent_) {
        glUseProgram(resolve_.get());
        glBindTexture(platform::kMultisampleTexture, msColourTexture_.get());
        glUniform1i(glGetUniformLocation(resolve_.get(), "uSamples"), 0);
        glUniform1i(glGetUniformLocation(resolve_.get(), "uSampleCount"), samples_);
    } else {
        glUseProgram(present_.get());
        glBindTexture(GL_TEXTURE_2D, colour_.get());
        glUniform1i(glGetUniformLocation(present_.get(), "uFrame"), 0);
        // One pixel in texture coordinates: 0.00125 across for a width of 800. The shader
        // multiplies its offsets by this.
        glUniform2f(glGetUniformLocation(present_.get(), "uTexel"),
                    1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
        // With blending on, the shader still leaves a pixel alone if the brightness range around
        // it is below a tenth of its maximum, or below 0.04 in dark areas. At a maximum of 0.8 the
        // range has to reach 0.08.
        glUniform1i(glGetUniformLocation(present_.get(), "uBlend"),
                    mode_ == AntiAliasing::PostProcess ? 1 : 0);
    }
    glBindVertexArray(emptyVao_.get());
    // Vertex ids 0, 1 and 2 become clip positions (-1,-1), (3,-1) and (-1,3), so one triangle
    // covers the window and vUv runs from 0 to 1 across it. Core profiles demand a bound vertex
    // array even without attributes.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine::gl

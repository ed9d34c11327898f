#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RenderSystem.h"
#include "engine/Vector3.h"
#include "engine/gl/AntiAliasing.h"
#include "engine/gl/Image.h"
#include "engine/gl/UiCanvas.h"

namespace engine {

/// Where the scene is seen from when it has no Camera of its own. The default stands behind and
/// above the launch line (the held cube waits at z = -4.5) and looks down the lane (+z).
struct CameraView {
    Vector3 eye{0.0f, 8.0f, -11.5f};
    Vector3 target{0.0f, 0.0f, 3.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    float fovYDegrees = 50.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
};

/// What the last frame cost; a benchmark prints it.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int uiQuads = 0;
};

/// The OpenGL 3.3 core renderer. The view is the first enabled engine Camera of the loaded
/// scenes (its transform and field of view), else the CameraView set here. Every active, enabled
/// MeshRenderer of every scene is drawn at its transform, instanced per shape (opaque first, then a
/// soft blob shadow under each solid, then the translucent ones far to near); cube and quad faces
/// show the material's label; the 2-D pass comes last. Main thread only, with its GL context
/// current.
class GlRenderer final : public RenderSystem {
public:
    /// Null with a logged error when the current context cannot run the renderer.
    static std::unique_ptr<GlRenderer> Create();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render() override;

    /// Drawable size in pixels (the window calls it on resize).
    void SetViewport(int width, int height);
    int viewportWidth() const;
    int viewportHeight() const;
    void SetCamera(const CameraView& camera);
    const CameraView& camera() const;
    void SetClearColor(const Color& color);
    /// Height of the ground the blob shadows lie on.
    void SetShadowPlane(float y);
    /// Font of the face labels (default "DejaVu Sans-Bold"); takes effect for new labels.
    void SetLabelFont(std::string font);
    /// Objects for which this answers true (bodies moved by the fixed physics step) are drawn
    /// between their last two stepped poses, by how far the frame is towards the next step;
    /// the rest at their transforms. Moves between steps (teleports) are never blended.
    void SetInterpolation(std::function<bool(const GameObject&)> interpolated);
    /// Scene objects for which this answers false are left out of the 3-D pass (the UI draws
    /// the objects it holds itself).
    void SetSceneFilter(std::function<bool(const GameObject&)> shown);
    /// How edges are smoothed (default: 4x multisampling where the context has it, else a
    /// blending pass); the mode in use after the first frame.
    void SetAntiAliasing(gl::AntiAliasing mode);
    gl::AntiAliasing antiAliasing() const;
    /// Writes the 2-D pass each frame, before the scene is collected.
    void SetUiPainter(std::function<void(UiCanvas&)> painter);

    FontLibrary& fonts();
    GlyphAtlas& atlas();
    const RenderStats& lastFrame() const;
    /// The colour buffer as drawn so far this frame (call after Render, before the swap).
    Image ReadPixels() const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

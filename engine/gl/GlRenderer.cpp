/*
 * Draws one frame with OpenGL: the scene's mesh renderers, then a 2-D canvas of quads with small
 * 3-D models set between them. Collect turns the mesh renderers into per-shape instance lists, and
 * DrawBatches draws a list with one instanced call per shape. UI models refill those same lists,
 * so the scene has to be drawn before the UI. The painter runs before collection, because it can
 * change what the scene filter answers. Textures are uploaded just before drawing, when the
 * version of their CPU image has changed. Creation, drawing and destruction need a current GL
 * context.
 */
#include "engine/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/gl/FrameTarget.h"
#include "engine/gl/GlHandles.h"
#include "engine/gl/Matrix4.h"
#include "engine/gl/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/text/LabelSheet.h"

namespace engine {
namespace {

// Labels turn by quarter turns so that they read upright to the viewer: on every face the
// label's up is whichever of the face's four directions lies closest to the view's up.
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aLabelUv;
layout(location = 3) in float aLabelled;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iLabelColor;
layout(location = 10) in vec4 iLabelCell;
layout(location = 11) in vec3 aFaceRight;
layout(location = 12) in vec3 aFaceUp;
uniform mat4 uViewProjection;
uniform vec3 uViewUp;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec2 vLabelUv;
out float vLabelled;
out vec4 vColor;
out vec4 vLabelColor;
vec2 UprightUv(vec2 uv) {
    vec3 right = mat3(iModel) * aFaceRight;
    vec3 up = mat3(iModel) * aFaceUp;
    vec3 normal = cross(right, up);
    vec3 wanted = uViewUp - normal * dot(normal, uViewUp) / max(dot(normal, normal), 1e-6);
    float alongUp = dot(normalize(up), wanted);
    float alongRight = dot(normalize(right), wanted);
    vec2 p = vec2(uv.x - 0.5, 0.5 - uv.y);
    if (abs(alongRight) > abs(alongUp)) {
        p = alongRight > 0.0 ? vec2(-p.y, p.x) : vec2(p.y, -p.x);
    } else if (alongUp < 0.0) {
        p = -p;
    }
    return vec2(p.x + 0.5, 0.5 - p.y);
}
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vWorld = world.xyz;
    vNormal = mat3(iModel) * aNormal;
    vUv = aLabelUv;
    vLabelled = aLabelled * step(iLabelCell.x + 1e-6, iLabelCell.z);
    vec2 uv = vLabelled > 0.5 ? UprightUv(aLabelUv) : aLabelUv;
    vLabelUv = mix(iLabelCell.xy, iLabelCell.zw, uv);
    vColor = iColor;
    vLabelColor = iLabelColor;
}
)";

// Sky-and-ground ambient, one sun with a soft highlight, and on scenery a little darkening
// where it meets the ground and towards the far end, so depth reads.
constexpr const char* kSceneFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec2 vLabelUv;
in float vLabelled;
in vec4 vColor;
in vec4 vLabelColor;
uniform sampler2D uLabels;
uniform vec3 uLightDirection;
uniform vec4 uEye;
uniform int uBlob;
uniform int uScenery;
uniform float uGround;
out vec4 fragColor;
void main() {
    if (uBlob == 1) {
        // Soft contact shadow: darkest under the body, gone at the rim.
        float r = length(vUv - vec2(0.5));
        float edge = 1.0 - smoothstep(0.12, 0.5, r);
        fragColor = vec4(vColor.rgb, vColor.a * edge * edge);
        return;
    }
    float label = vLabelled > 0.5 ? texture(uLabels, vLabelUv).r * vLabelColor.a : 0.0;
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uEye.xyz - vWorld * uEye.w);
    float diffuse = max(dot(n, toLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.42, 0.40, 0.44), vec3(0.60, 0.62, 0.68), sky);
    float gloss = vLabelled > 0.5 ? 1.0 : 0.35;
    float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 40.0) * 0.28 * gloss;
    // Digits are printed on, not painted: nearly as bright in the shade, so they keep their
    // contrast to the face on every side.
    vec3 face = vColor.rgb * (ambient + 0.55 * diffuse);
    vec3 digits = vLabelColor.rgb * (0.85 + 0.2 * diffuse);
    vec3 lit = mix(face, digits, label) + vec3(highlight);
    if (uScenery == 1 && vLabelled < 0.5) {
        float height = vWorld.y - uGround;
        float nook = mix(1.0, mix(0.78, 1.0, smoothstep(0.0, 0.9, height)), 1.0 - abs(n.y));
        float far = mix(1.0, 0.86, smoothstep(4.0, 26.0, vWorld.z));
        lit *= nook * far;
    }
    fragColor = vec4(lit, vColor.a);
}
)";

// Positions arrive in canvas units, and uProjection turns them into clip space with y growing
// downwards. Depth is fixed at 0, since quads are layered by drawing order and not by a depth
// test.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The atlas holds coverage in its red channel, which scales only the alpha; the colour comes from
// the vertex. A plain rectangle goes through the same shader by pointing all its corners at the
// atlas's solid texel.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// The order must match the enum's values: BatchFor casts a shape straight to an index, while Build
// fills meshes by position in this array. A new shape placed out of step would be drawn with
// another shape's mesh.
constexpr std::array kShapes{MeshShape::Cube, MeshShape::Plane, MeshShape::Cylinder,
                             MeshShape::Sphere, MeshShape::Quad};
// Boxes stretched far out of square (walls, beams) keep sharp edges: a rounded edge would
// stretch with them. They are batched after the shapes.
constexpr std::size_t kSharpBox = kShapes.size();
// Five shapes plus the sharp box give six batches, and the sharp box has index 5.
constexpr std::size_t kBatches = kShapes.size() + 1;
constexpr float kStretchedBox = 2.5f;

// Picks the mesh and instance list for a shape at a given scale. A cube of scale (2, 1, 1) has a
// ratio of 2 and keeps its rounded edges; one of (4, 1, 1) exceeds 2.5 and becomes a sharp box.
// Comparing by multiplication avoids a division, so a cube with one zero side also lands in the
// sharp batch. Signs are dropped first, so mirrored scales behave the same.
std::size_t BatchFor(MeshShape shape, const Vector3& scale) {
    if (shape == MeshShape::Cube) {
        const float high = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        const float low = std::min({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        if (high > low * kStretchedBox) {
            return kSharpBox;
        }
    }
    return static_cast<std::size_t>(shape);
}

// One instance as the vertex shader reads it at locations 4 to 10. The matrix has to stay first,
// because Upload addresses its columns from offset 0.
struct Instance {
    gl::Matrix4 model;
    Color color;
    Color labelColor;
    LabelCell labelCell;
};
// 16 floats of matrix and three groups of 4 make 28. Padding or an extra field would break the
// tightly packed layout that the attribute pointers expect.
static_assert(sizeof(Instance) == 28 * sizeof(float));

/// A body's poses after its last two fixed steps, so frames between steps draw it part way.
struct PoseHistory {
    // Tells whether the entry still belongs to the renderer at the map's key address, which a new
    // renderer may have taken over after the old one was destroyed.
    Ref<MeshRenderer> owner;
    Vector3 previousPosition;
    Vector3 position;
    Quaternion previousRotation;
    Quaternion rotation;
    // The fixed step at which position and rotation were last recorded.
    std::int64_t step = 0;
    // The frame in which DrawnPose last used this entry; ForgetUnseenPoses drops entries with an
    // older number.
    std::int64_t seenFrame = 0;
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Attribute offsets in Build follow this layout: position at 0, then u and v, then the colour.
struct UiVertex {
    float x, y, u, v;
    Color color;
};

/// A mesh on the GPU with its per-instance buffer.
struct GpuMesh {
    // Remembers the attribute pointers into both vertex buffers and the index buffer binding, so a
    // draw only has to bind this. The buffers must live as long as it does.
    gl::VertexArray vao;
    gl::Buffer vertices;
    gl::Buffer indices;
    gl::Buffer instances;
    GLsizei indexCount = 0;
};

// Copies a mesh into static buffers and records its whole vertex layout in a new vertex array. The
// instance buffer gets its layout here but no storage; DrawInstances fills it for each draw.
GpuMesh Upload(const gl::MeshData& data) {
    GpuMesh mesh{gl::MakeVertexArray(), gl::MakeBuffer(), gl::MakeBuffer(), gl::MakeBuffer(),
                 static_cast<GLsizei>(data.indices.size())};
    glBindVertexArray(mesh.vao.get());
    // glVertexAttribPointer captures whichever array buffer is bound at the time of the call, so
    // the mesh's own attributes must be set up while this one is bound.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(gl::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(gl::MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(gl::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(gl::MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(gl::MeshVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(gl::MeshVertex, labelled)));
    // The face directions use 11 and 12 because locations 4 to 10 belong to the per-instance data.
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(gl::MeshVertex, faceRight)));
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(12, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(gl::MeshVertex, faceUp)));
    // The element buffer binding is stored in the bound vertex array, so this has to happen before
    // the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // From here on the attribute pointers refer to the instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.get());
    const auto instanceStride = static_cast<GLsizei>(sizeof(Instance));
    // A mat4 input takes four consecutive locations, one per column. Column 2, for instance, goes
    // to location 6 at byte 2 * 4 * 4 = 32. A divisor of 1 advances the attribute once per
    // instance instead of once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              reinterpret_cast<void*>(column * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + column, 1);
    }
    // After the 64 bytes of matrix these lie at bytes 64, 80 and 96, and feed locations 8, 9 and
    // 10 in that order.
    const std::size_t offsets[] = {offsetof(Instance, color), offsetof(Instance, labelColor),
                                   offsetof(Instance, labelCell)};
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(8 + i);
        glVertexAttribPointer(8 + i, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              reinterpret_cast<void*>(offsets[i]));
        glVertexAttribDivisor(8 + i, 1);
    }
    // Unbinding keeps a later element buffer binding from being recorded into this mesh.
    glBindVertexArray(0);
    return mesh;
}

/// An R8 texture that follows a CPU image whenever its version changes.
struct CoverageTexture {
    gl::Texture texture = gl::MakeTexture();
    // The version last sent to the GPU. It starts at 0, so an image must begin at another version
    // to get its first upload.
    std::uint64_t uploaded = 0;

    // Binds the texture to the active texture unit even when nothing has changed, so callers
    // select the unit first and can draw right after. The image is square, with one byte per
    // texel.
    void Sync(const std::vector<std::uint8_t>& pixels, int size, std::uint64_t version) {
        glBindTexture(GL_TEXTURE_2D, texture.get());
        if (uploaded == version) {
            return;
        }
        // Rows are tightly packed bytes. GL's default alignment of 4 would misread rows whose
        // width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     pixels.data());
        // GL's default minifying filter expects mipmaps; without this line the texture would be
        // incomplete, as only level 0 is supplied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        uploaded = version;
    }
};

}  // namespace

// The handles with default initialisers generate GL objects during construction, so a context must
// already be current. Member order matters: fonts and atlas come before the canvas, which is built
// from them, and so are destroyed after it and after the label sheet.
struct GlRenderer::Impl {
    gl::Program scene;
    gl::Program ui;
    std::array<GpuMesh, kBatches> meshes;
    GpuMesh shadow;
    gl::VertexArray uiVao = gl::MakeVertexArray();
    gl::Buffer uiVertices = gl::MakeBuffer();
    CoverageTexture labelTexture;
    CoverageTexture atlasTexture;
    gl::FrameTarget frame;

    FontLibrary fonts;
    GlyphAtlas atlas{1024};
    // Stays null until a material with a label is met, and is dropped when the label font changes.
    std::unique_ptr<LabelSheet> labels;
    std::string labelFont = "DejaVu Sans-Bold";
    UiCanvas canvas{fonts, atlas};
    std::function<void(UiCanvas&)> painter;

    // Chooses the objects drawn between their last two fixed-step poses; when empty, objects are
    // drawn where they are.
    std::function<bool(const GameObject&)> interpolated;
    std::function<bool(const GameObject&)> shownInScene;
    std::unordered_map<const MeshRenderer*, PoseHistory> poses;
    // Used when the scene has no Camera. Its near and far planes apply even when there is one.
    CameraView camera;
    Color clear{0.55f, 0.75f, 0.95f, 1.0f};
    // Height of the ground: blob shadows lie just above it, and the scenery's darkening is
    // measured from it.
    float shadowPlane = 0.0f;
    int width = 540;
    int height = 960;
    RenderStats stats;

    // Per-frame scratch, kept to avoid reallocating.
    std::array<std::vector<Instance>, kBatches> opaque;
    std::array<std::vector<Instance>, kBatches> translucent;
    std::vector<Instance> blobs;
    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<UiVertex> uiVertexData;
    // Filled by DrawUiModel with the renderers of one UI model at a time.
    std::vector<MeshRenderer*> modelParts;

    bool Build();
    void Collect();
    void AddInstance(MeshRenderer& renderer);
    Pose DrawnPose(MeshRenderer& renderer);
    void ForgetUnseenPoses();
    gl::Matrix4 ViewProjection();
    void DrawInstances(const GpuMesh& mesh, const std::vector<Instance>& instances);
    void UseSceneProgram(const gl::Matrix4& viewProjection, const Vector3& light,
                         const Vector3& viewUp, const float (&eye)[4], bool scenery);
    void DrawBatches(bool withBlobs);
    void DrawScene(const gl::Matrix4& viewProjection);
    void PaintUi();
    bool UiHidesScene() const;
    void DrawUi();
    void DrawUiQuads(std::size_t first, std::size_t end);
    void DrawUiModel(const UiModel& model);
    LabelCell CellFor(const Material& material);
};

// Fails if a shader program cannot be built or GL reports an error. A missing frame target only
// costs the smoothing, because Render then draws straight to the window.
bool GlRenderer::Impl::Build() {
    scene = gl::BuildProgram("scene", kSceneVertex, kSceneFragment);
    ui = gl::BuildProgram("UI", kUiVertex, kUiFragment);
    if (!scene || !ui) {
        return false;
    }
    for (std::size_t i = 0; i < kShapes.size(); ++i) {
        meshes[i] = Upload(gl::BuildMesh(kShapes[i]));
    }
    meshes[kSharpBox] = Upload(gl::BuildSharpBox());
    shadow = Upload(gl::BuildShadowMesh());
    if (!frame.Build()) {
        Log::Warning("GL: no frame target; drawn straight to the window without smoothing");
    }
    // The UI's vertex array has no index buffer: DrawUi writes out six vertices for each quad.
    glBindVertexArray(uiVao.get());
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices.get());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    // GL keeps an error until it is read, so this covers the calls above as well as the object
    // creation in Impl's constructor.
    return glGetError() == GL_NO_ERROR;
}

// Finds a label's rectangle in the label sheet, creating the sheet on first need. An empty label,
// or one the sheet has no cell for, gets a default cell; the shader prints a label only where a
// cell's right edge lies beyond its left. Cells must be requested before UseSceneProgram, which
// uploads the sheet.
LabelCell GlRenderer::Impl::CellFor(const Material& material) {
    if (material.label.empty()) {
        return {};
    }
    if (!labels) {
        labels = std::make_unique<LabelSheet>(fonts, atlas, labelFont);
    }
    return labels->Cell(material.label).value_or(LabelCell{});
}

// Returns where to draw a renderer this frame. Interpolated objects are shown between their last
// two fixed-step poses, so they run slightly behind the simulation but move smoothly when frames
// and steps do not line up.
Pose GlRenderer::Impl::DrawnPose(MeshRenderer& renderer) {
    const Transform& transform = renderer.transform();
    const Pose now{transform.position(), transform.rotation()};
    if (!interpolated || !interpolated(renderer.gameObject())) {
        return now;
    }
    const std::int64_t step = Time::fixedStepCount();
    PoseHistory& history = poses[&renderer];
    // Also true for an entry the map has just created, whose owner is still empty. Both poses
    // start at the present one, so the first frame has nothing to blend from.
    if (history.owner.Get() != &renderer) {
        history = {Ref<MeshRenderer>(renderer),
                   now.position,
                   now.position,
                   now.rotation,
                   now.rotation,
                   step,
                   0};
    } else if (step != history.step) {
        // Going from step 10 to 11, the old pose becomes the start of the blend. Going from 10 to
        // 13, the poses in between were never recorded, so both ends are set to the present pose
        // and the object is drawn there.
        const bool consecutive = step == history.step + 1;
        history.previousPosition = consecutive ? history.position : now.position;
        history.previousRotation = consecutive ? history.rotation : now.rotation;
        history.position = now.position;
        history.rotation = now.rotation;
        history.step = step;
    } else if (!(now.position == history.position) || !(now.rotation == history.rotation)) {
        // Moved between steps by something else (a teleport, a tween): no blending across it.
        history.previousPosition = history.position = now.position;
        history.previousRotation = history.rotation = now.rotation;
    }
    // Marks the entry as in use, so that ForgetUnseenPoses keeps it this frame.
    history.seenFrame = Time::frameCount();
    // The share of a step that has passed since the last one. With x going from 1.0 to 1.2 and a
    // fraction of 0.25, the object is drawn at 1.05.
    const float t = Time::fixedStepFraction();
    return {Vector3::LerpUnclamped(history.previousPosition, history.position, t),
            Quaternion::Slerp(history.previousRotation, history.rotation, t)};
}

// Must run after the frame's instances are added, since that is when DrawnPose stamps the entries
// in use. An object hidden by the filter may lose its history too, and then starts afresh when it
// is shown again.
void GlRenderer::Impl::ForgetUnseenPoses() {
    const std::int64_t frame = Time::frameCount();
    std::erase_if(poses, [frame](const auto& entry) { return entry.second.seenFrame != frame; });
}

/// Unpainted scenery (the lane's boxes): a light neutral, so it stands out from the grass.
/// Unpainted flat shapes (helpers such as an aim line) are left out; unpainted solids are drawn.
static bool Painted(const MeshRenderer& renderer) {
    return renderer.sharedMaterial() != nullptr || renderer.shape() == MeshShape::Cube ||
           renderer.shape() == MeshShape::Cylinder || renderer.shape() == MeshShape::Sphere;
}

// Built on first use and kept for the program's life, so AddInstance can hold a reference to it
// just as it does to a renderer's own material.
static const Material& UnpaintedMaterial() {
    static const Material material{"unpainted", Color{0.80f, 0.83f, 0.90f, 1.0f}, {}, {}, {}};
    return material;
}

// Adds one renderer to the opaque or translucent list of its batch and, if it qualifies, a blob
// shadow under it. The position and rotation come from DrawnPose, so the shadow follows the
// blended pose; the scale is the transform's present one.
void GlRenderer::Impl::AddInstance(MeshRenderer& renderer) {
    const bool painted = renderer.sharedMaterial() != nullptr;
    const Material& material = painted ? *renderer.sharedMaterial() : UnpaintedMaterial();
    const Transform& transform = renderer.transform();
    const Pose pose = DrawnPose(renderer);
    const Vector3 position = pose.position;
    const Vector3 scale = transform.lossyScale();
    const Instance instance{gl::Matrix4::Pose(position, pose.rotation, scale), material.color,
                            material.labelColor, CellFor(material)};
    // The batch depends on the world scale, so a cube can change mesh when its parent is
    // stretched. An alpha of 0.999 or more counts as opaque, which leaves room for rounding.
    const std::size_t shape = BatchFor(renderer.shape(), scale);
    (material.color.a < 0.999f ? translucent : opaque)[shape].push_back(instance);
    // Flat shapes, unpainted static scenery and small parts (of a model, of an effect) cast no
    // blob: a model's parts would leave a spatter of them.
    constexpr float kSmallestBlob = 0.35f;
    if (!painted || renderer.shape() == MeshShape::Plane || renderer.shape() == MeshShape::Quad ||
        std::min(std::abs(scale.x), std::abs(scale.z)) < kSmallestBlob) {
        return;
    }
    // A blob on the ground under the body's footprint (turned with it), smaller and fainter the
    // higher the body flies.
    const float height = position.y - shadowPlane;
    // A body whose centre is below the ground casts nothing; the small margin keeps the shadow of
    // one resting right at the plane.
    if (height < -0.01f) {
        return;
    }
    // Fades out over 8 units of height. On the ground fade is 1, the size factor 1.6 and the alpha
    // 0.45 for an opaque body; at height 4 they are 0.5, 1.28 and 0.225. The clamp keeps fade at 0
    // higher up.
    const float fade = Mathf::Clamp01(1.0f - height / 8.0f);
    const float grow = 1.6f * (0.6f + 0.4f * fade);
    // Only the heading is kept, so a tumbling body's shadow still lies flat. A forward direction
    // of (1, 0, 0) gives atan2(1, 0), a turn of 90 degrees.
    const Vector3 ahead = pose.rotation * Vector3::forward();
    const Quaternion yaw =
        Quaternion::AngleAxis(std::atan2(ahead.x, ahead.z) * Mathf::Rad2Deg, Vector3::up());
    // Lifted by 0.01 so that it does not flicker against a ground surface at the same depth.
    blobs.push_back({gl::Matrix4::Pose({position.x, shadowPlane + 0.01f, position.z}, yaw,
                                       {scale.x * grow, 1.0f, scale.z * grow}),
                     Color{0.0f, 0.0f, 0.05f, 0.45f * fade * material.color.a}, Color{},
                     LabelCell{}});
}

// Rebuilds the instance lists from the live scene. Clearing keeps their capacity, so a steady
// scene soon stops allocating. The cameras found here also serve DrawScene and ViewProjection, so
// this has to run before them.
void GlRenderer::Impl::Collect() {
    for (auto& list : opaque) {
        list.clear();
    }
    for (auto& list : translucent) {
        list.clear();
    }
    blobs.clear();
    renderers.clear();
    cameras.clear();
    Engine::Instance().FindObjectsOfType(renderers);
    Engine::Instance().FindObjectsOfType(cameras);
    for (MeshRenderer* renderer : renderers) {
        if (Painted(*renderer) && (!shownInScene || shownInScene(renderer->gameObject()))) {
            AddInstance(*renderer);
        }
    }
    // With more histories than renderers, some must belong to renderers that are gone: 12 entries
    // for 10 renderers, for example. The size check avoids walking the map when it cannot have
    // outgrown the scene.
    if (poses.size() > renderers.size()) {
        ForgetUnseenPoses();
    }
    // The same choice of eye as in DrawScene, so the sorting agrees with the view that is drawn.
    const Vector3 eye = cameras.empty() ? camera.eye : cameras.front()->transform().position();
    // Orders by distance to the eye, farthest first, reading each position from the matrix's
    // translation column. Squared lengths give the same order without a square root.
    const auto farther = [&eye](const Instance& a, const Instance& b) {
        const Vector3 pa{a.model.at(0, 3), a.model.at(1, 3), a.model.at(2, 3)};
        const Vector3 pb{b.model.at(0, 3), b.model.at(1, 3), b.model.at(2, 3)};
        return (pa - eye).sqrMagnitude() > (pb - eye).sqrMagnitude();
    };
    // Blending needs the farther surface drawn first. The order holds within a batch; the batches
    // themselves are drawn by index.
    for (auto& list : translucent) {
        std::sort(list.begin(), list.end(), farther);
    }
}

// Draws a whole list in one call, with whichever program and blend state is current. An empty list
// costs no call and is not counted.
void GlRenderer::Impl::DrawInstances(const GpuMesh& mesh, const std::vector<Instance>& instances) {
    if (instances.empty()) {
        return;
    }
    glBindVertexArray(mesh.vao.get());
    // The array buffer binding is not part of the vertex array, so the instance buffer has to be
    // bound again before it is filled.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.get());
    // Replaces the whole storage, so one mesh can be drawn several times a frame with different
    // lists while earlier draws keep their data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(instances.size());
}

// Makes the scene program current and sets its uniforms, except uBlob, which DrawBatches switches.
// The light is the direction in which light travels and should have unit length, since the shader
// does not normalise it. An eye with w = 1 is a point; with w = 0 it is one fixed direction
// towards the viewer for the whole model.
void GlRenderer::Impl::UseSceneProgram(const gl::Matrix4& viewProjection, const Vector3& light,
                                       const Vector3& viewUp, const float (&eye)[4],
                                       bool scenery) {
    glUseProgram(scene.get());
    const GLuint program = scene.get();
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE,
                       viewProjection.data());
    glUniform3f(glGetUniformLocation(program, "uLightDirection"), light.x, light.y, light.z);
    glUniform3f(glGetUniformLocation(program, "uViewUp"), viewUp.x, viewUp.y, viewUp.z);
    glUniform4fv(glGetUniformLocation(program, "uEye"), 1, eye);
    glUniform1i(glGetUniformLocation(program, "uScenery"), scenery ? 1 : 0);
    glUniform1f(glGetUniformLocation(program, "uGround"), shadowPlane);
    glUniform1i(glGetUniformLocation(program, "uLabels"), 0);
    glActiveTexture(GL_TEXTURE0);
    if (labels) {
        labelTexture.Sync(labels->pixels(), labels->size(), labels->version());
    } else {
        // With no label sheet yet, a 4 by 4 image of 16 zero bytes gives the sampler a complete
        // texture to read.
        static const std::vector<std::uint8_t> kEmpty(16, 0);
        labelTexture.Sync(kEmpty, 4, 1);
    }
}

/// The collected batches: opaque, then (optionally) the blob shadows, then translucent.
void GlRenderer::Impl::DrawBatches(bool withBlobs) {
    // glUniform acts on the program in use, so UseSceneProgram must have been called first.
    const GLint blob = glGetUniformLocation(scene.get(), "uBlob");
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUniform1i(blob, 0);
    for (std::size_t i = 0; i < kBatches; ++i) {
        DrawInstances(meshes[i], opaque[i]);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blobs and translucent surfaces are still hidden by opaque ones, but do not write depth, so
    // they cannot hide what is blended after them.
    glDepthMask(GL_FALSE);
    if (withBlobs) {
        glUniform1i(blob, 1);
        DrawInstances(shadow, blobs);
        // Back to ordinary shading before the translucent meshes, which share the program.
        glUniform1i(blob, 0);
    }
    for (std::size_t i = 0; i < kBatches; ++i) {
        DrawInstances(meshes[i], translucent[i]);
    }
    // Clearing the depth buffer obeys this mask. Left off, the clears in DrawUiModel and at the
    // start of the next frame would have no effect.
    glDepthMask(GL_TRUE);
}

// Draws the collected scene from its first Camera or, without one, from the view given to
// SetCamera.
void GlRenderer::Impl::DrawScene(const gl::Matrix4& viewProjection) {
    const Vector3 eye = cameras.empty() ? camera.eye : cameras.front()->transform().position();
    const Vector3 forward = cameras.empty() ? (camera.target - camera.eye).normalized()
                                            : cameras.front()->transform().forward();
    // With forward (0, -0.6, 0.8) and up (0, 1, 0), the steps below take out the part along
    // forward, leaving (0, 0.64, 0.48), and normalise it to (0, 0.8, 0.6).
    const Vector3 up = cameras.empty() ? camera.up : cameras.front()->transform().up();
    // The view's own up, square to where it looks: labels on the ground then read away from it.
    const Vector3 viewUp = (up - forward * Vector3::Dot(up, forward)).normalized();
    const float eyePoint[4] = {eye.x, eye.y, eye.z, 1.0f};
    UseSceneProgram(viewProjection, Vector3{0.35f, -1.0f, 0.45f}.normalized(), viewUp, eyePoint,
                    true);
    DrawBatches(true);
}

// Clears even without a painter, so quads from an earlier painter do not stay on screen.
void GlRenderer::Impl::PaintUi() {
    canvas.Clear();
    if (painter) {
        painter(canvas);
    }
}

/// The UI's first quad is an opaque plain rectangle over the whole canvas (the loading screen):
/// nothing drawn under it would show, so the scene is not drawn at all.
bool GlRenderer::Impl::UiHidesScene() const {
    const auto& quads = canvas.quads();
    if (quads.empty()) {
        return false;
    }
    const UiQuad& q = quads.front();
    // The comparison below is exact, so it holds only while the canvas stores precisely this value
    // for its plain rectangles.
    const float solid = GlyphAtlas::kSolidTexel / static_cast<float>(atlas.size());
    const bool plain = q.u0 == solid && q.u1 == solid && q.v0 == solid && q.v1 == solid;
    const bool whole = q.rect.x <= 0.0f && q.rect.y <= 0.0f &&
                       q.rect.x + q.rect.width >= canvas.designWidth() &&
                       q.rect.y + q.rect.height >= canvas.designHeight();
    return plain && whole && q.color.a >= 1.0f;
}

// Uploads all quads once, then draws them in runs broken by the models, which keeps the painter's
// order.
void GlRenderer::Impl::DrawUi() {
    const auto& quads = canvas.quads();
    stats.uiQuads = static_cast<int>(quads.size());
    if (quads.empty() && canvas.models().empty()) {
        return;
    }
    uiVertexData.clear();
    for (const UiQuad& q : quads) {
        const float x0 = q.rect.x, y0 = q.rect.y;
        const float x1 = x0 + q.rect.width, y1 = y0 + q.rect.height;
        const UiVertex corners[4] = {{x0, y0, q.u0, q.v0, q.color},
                                     {x1, y0, q.u1, q.v0, q.color},
                                     {x1, y1, q.u1, q.v1, q.color},
                                     {x0, y1, q.u0, q.v1, q.color}};
        // Two triangles sharing the diagonal from corner 0 to corner 2. Quad k therefore starts at
        // vertex 6 * k, which DrawUiQuads relies on.
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            uiVertexData.push_back(corners[i]);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertexData.size() * sizeof(UiVertex)),
                 uiVertexData.data(), GL_STREAM_DRAW);
    // The quads in runs, each 3-D model drawn between the quads before and after it.
    std::size_t drawn = 0;
    // With 10 quads and models after 4 and 7 of them, the runs are 0 to 4, 4 to 7 and 7 to 10.
    // This expects the models in ascending order of quadsBefore.
    for (const UiModel& model : canvas.models()) {
        DrawUiQuads(drawn, model.quadsBefore);
        drawn = model.quadsBefore;
        DrawUiModel(model);
    }
    DrawUiQuads(drawn, quads.size());
}

// Draws quads from first up to but not including end. It sets all the state it needs on each call,
// because a model drawn before it leaves another program, vertex array and texture bound.
void GlRenderer::Impl::DrawUiQuads(std::size_t first, std::size_t end) {
    if (end <= first) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui.get());
    // Bottom and top are swapped, which puts the origin at the upper left with y growing
    // downwards.
    const gl::Matrix4 projection =
        gl::Matrix4::Orthographic(0.0f, canvas.designWidth(), canvas.designHeight(), 0.0f);
    glUniformMatrix4fv(glGetUniformLocation(ui.get(), "uProjection"), 1, GL_FALSE,
                       projection.data());
    glUniform1i(glGetUniformLocation(ui.get(), "uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    // The painter may have added glyphs this frame; the atlas is uploaded only if its version has
    // moved on.
    atlasTexture.Sync(atlas.pixels(), atlas.size(), atlas.version());
    glBindVertexArray(uiVao.get());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6),
                 static_cast<GLsizei>((end - first) * 6));
    ++stats.drawCalls;
}

/// A model in the UI: its parts relative to its frame object, lit by a "ModelLight" child when
/// it has one, seen straight on without perspective, over a cleared depth buffer.
void GlRenderer::Impl::DrawUiModel(const UiModel& model) {
    // The object may have been destroyed or switched off since the canvas recorded it; then
    // nothing is drawn.
    GameObject* object = model.object.Get();
    if (object == nullptr || !object->activeInHierarchy()) {
        return;
    }
    const Transform& frameTransform = object->transform();
    const Quaternion toFrame = Quaternion::Inverse(frameTransform.rotation());
    const Vector3 frameScale = frameTransform.lossyScale();
    // Takes the frame's scale out of a part's scale: 2 inside a frame of 4 becomes 0.5. A divisor
    // near zero counts as 1, so a flattened frame does not produce infinite sizes.
    const auto divide = [](const Vector3& a, const Vector3& b) {
        const auto safe = [](float v) { return std::abs(v) > 1e-6f ? v : 1.0f; };
        return Vector3{a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
    };
    // The lists still hold the scene's instances or the previous model's, which have been drawn by
    // now.
    for (auto& list : opaque) {
        list.clear();
    }
    for (auto& list : translucent) {
        list.clear();
    }
    Vector3 light = Vector3{-0.3f, -0.6f, 0.75f}.normalized();
    modelParts.clear();
    object->GetComponentsInChildren(modelParts);
    for (MeshRenderer* part : modelParts) {
        const Transform& t = part->transform();
        // Unlike in the scene, a part without a material is skipped here and gets no neutral
        // colour.
        if (!part->enabled() || !part->gameObject().activeInHierarchy() ||
            part->sharedMaterial() == nullptr) {
            continue;
        }
        const Material& material = *part->sharedMaterial();
        const Vector3 scale = divide(t.lossyScale(), frameScale);
        const Instance instance{
            gl::Matrix4::Pose(frameTransform.InverseTransformPoint(t.position()),
                              toFrame * t.rotation(), scale),
            material.color, material.labelColor, CellFor(material)};
        const std::size_t shape = BatchFor(part->shape(), scale);
        (material.color.a < 0.999f ? translucent : opaque)[shape].push_back(instance);
    }
    // Looks at direct children only, and the last one with this name wins. Its forward direction
    // is turned into the frame's space, where the parts are lit.
    for (std::size_t i = 0; i < frameTransform.childCount(); ++i) {
        const Transform& child = frameTransform.GetChild(i);
        if (child.gameObject().name() == "ModelLight") {
            light = toFrame * child.forward();
        }
    }
    // Canvas units per model unit, y up; depth spans a generous slab either side of the frame.
    const float w = canvas.designWidth(), h = canvas.designHeight();
    constexpr float kDepth = 4000.0f;
    gl::Matrix4 project;
    // On a canvas 1000 wide, with unit 100 and centreX 250, the model's origin lands at 2 * 250 /
    // 1000 - 1 = -0.5 and a point at x = 1 lands at -0.3.
    project.at(0, 0) = 2.0f * model.unit / w;
    project.at(0, 3) = 2.0f * model.centreX / w - 1.0f;
    project.at(1, 1) = 2.0f * model.unit / h;
    // Canvas y runs down and clip space y runs up, so the centre is flipped while the model itself
    // stays upright.
    project.at(1, 3) = 1.0f - 2.0f * model.centreY / h;
    // Depth reaches the clip limits at 4000 / unit, which is 40 model units either way for a unit
    // of 100. Larger z is farther from the viewer.
    project.at(2, 2) = model.unit / kDepth;
    // Without this the scene or an earlier model could hide parts of this one.
    glClear(GL_DEPTH_BUFFER_BIT);
    // The w of 0 makes this a direction, as suits a view without perspective.
    const float towardsViewer[4] = {0.0f, 0.0f, -1.0f, 0.0f};
    UseSceneProgram(project, light, Vector3::up(), towardsViewer, false);
    DrawBatches(false);
    glDisable(GL_DEPTH_TEST);
}

/// The scene's first enabled Camera when it has one, else our own view.
gl::Matrix4 GlRenderer::Impl::ViewProjection() {
    // Width over height: 540 by 960 gives 0.5625.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const CameraView& c = camera;
    if (cameras.empty()) {
        return gl::Matrix4::Perspective(c.fovYDegrees, aspect, c.nearPlane, c.farPlane) *
               gl::Matrix4::LookAt(c.eye, c.target, c.up);
    }
    const Camera& scene = *cameras.front();
    const Transform& pose = scene.transform();
    const gl::Matrix4 view =
        gl::Matrix4::LookAt(pose.position(), pose.position() + pose.forward(), pose.up());
    if (scene.orthographic()) {
        // Half the visible height in world units. With 5 and an aspect of 0.5, the view spans 10
        // units up and 5 across.
        const float half = scene.orthographicSize();
        gl::Matrix4 projection =
            gl::Matrix4::Orthographic(-half * aspect, half * aspect, -half, half);
        // Maps the near plane to -1 and the far plane to 1. With near 1 and far 101 the entries
        // are -0.02 and -1.02, so z = -1 gives -1 and z = -101 gives 1.
        projection.at(2, 2) = -2.0f / (c.farPlane - c.nearPlane);
        projection.at(2, 3) = -(c.farPlane + c.nearPlane) / (c.farPlane - c.nearPlane);
        return projection * view;
    }
    return gl::Matrix4::Perspective(scene.fieldOfView(), aspect, c.nearPlane, c.farPlane) * view;
}

// Returns null, with the reason logged, if the GL version does not suffice or the setup fails. The
// version is checked first because constructing Impl already makes GL calls.
std::unique_ptr<GlRenderer> GlRenderer::Create() {
    if (const auto missing = platform::MissingGlVersion()) {
        Log::Error("GL: " + *missing);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->Build()) {
        Log::Error("GL: the renderer could not be set up");
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it. The GL
// handles go with it, so the context must still be current.
GlRenderer::~GlRenderer() = default;

void GlRenderer::Render() {
    Impl& r = *impl_;
    r.stats = {};
    // The UI is written first: it decides which scene objects it shows itself.
    r.PaintUi();
    r.Collect();
    if (r.frame.ready()) {
        r.frame.Begin(r.width, r.height);
    }
    glViewport(0, 0, r.width, r.height);
    glClearColor(r.clear.r, r.clear.g, r.clear.b, r.clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Even when the UI covers the scene, Collect has already run, so the pose histories stay up to
    // date for the frame in which the scene returns.
    if (!r.UiHidesScene()) {
        r.DrawScene(r.ViewProjection());
    }
    r.DrawUi();
    glBindVertexArray(0);
    if (r.frame.ready()) {
        // Putting the finished frame on the window counts as one more draw call.
        r.frame.Present();
        ++r.stats.drawCalls;
    }
}

// A size of zero, as a minimised window may report, becomes 1, so the aspect ratio and the frame's
// size stay valid.
void GlRenderer::SetViewport(int width, int height) {
    impl_->width = std::max(width, 1);
    impl_->height = std::max(height, 1);
}
int GlRenderer::viewportWidth() const {
    return impl_->width;
}
int GlRenderer::viewportHeight() const {
    return impl_->height;
}
void GlRenderer::SetCamera(const CameraView& camera) {
    impl_->camera = camera;
}
const CameraView& GlRenderer::camera() const {
    return impl_->camera;
}
void GlRenderer::SetClearColor(const Color& color) {
    impl_->clear = color;
}
void GlRenderer::SetShadowPlane(float y) {
    impl_->shadowPlane = y;
}
// Only drops the sheet; CellFor builds a new one with this font when a label is next needed.
void GlRenderer::SetLabelFont(std::string font) {
    impl_->labelFont = std::move(font);
    impl_->labels.reset();
}
// Histories recorded under the old rule are thrown away, so the objects start from their present
// poses.
void GlRenderer::SetInterpolation(std::function<bool(const GameObject&)> interpolated) {
    impl_->interpolated = std::move(interpolated);
    impl_->poses.clear();
}
// Collect asks this for each renderer it would draw; an empty function shows them all.
void GlRenderer::SetSceneFilter(std::function<bool(const GameObject&)> shown) {
    impl_->shownInScene = std::move(shown);
}
void GlRenderer::SetAntiAliasing(gl::AntiAliasing mode) {
    impl_->frame.SetMode(mode);
}
gl::AntiAliasing GlRenderer::antiAliasing() const {
    return impl_->frame.mode();
}
void GlRenderer::SetUiPainter(std::function<void(UiCanvas&)> painter) {
    impl_->painter = std::move(painter);
}
FontLibrary& GlRenderer::fonts() {
    return impl_->fonts;
}
GlyphAtlas& GlRenderer::atlas() {
    return impl_->atlas;
}
// Refers to the live counters, which the next Render resets, so copy them to compare frames.
const RenderStats& GlRenderer::lastFrame() const {
    return impl_->stats;
}

// Reads the window's framebuffer, not the off-screen target, so call it after Render. In a
// double-buffered window it must also come before the swap, which leaves the back buffer
// undefined.
Image GlRenderer::ReadPixels() const {
    Image image{impl_->width, impl_->height, {}};
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(image.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must follow each other without padding, as rowBytes assumes; an alignment of 8 would
    // pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first and the image starts at the top: for a height of 960, row 0
    // is copied from row 959.
    for (int row = 0; row < image.height; ++row) {
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(
                                   rowBytes * static_cast<std::size_t>(image.height - 1 - row)),
            rowBytes,
            image.rgba.begin() +
                static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
    }
    return image;
}

}  // namespace engine

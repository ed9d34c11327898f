#pragma once

#include <cstdint>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Vector3.h"

namespace engine::gl {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    /// Label coordinates: (0, 0) top-left of the face as the viewer reads it.
    float u = 0.0f;
    float v = 0.0f;
    /// 1 on faces that show the material's label.
    float labelled = 0.0f;
    /// The flat face this vertex belongs to: the directions its label reads as right and up
    /// (the renderer turns the label by quarter turns so that it reads upright to the viewer).
    Vector3 faceRight{};
    Vector3 faceUp{};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The procedural meshes, sized like the common engine primitives: cube 1 x 1 x 1, plane 10 x 10
/// facing up, quad 1 x 1 facing -z (the viewer), cylinder radius 0.5 height 2, sphere radius 0.5.
/// Every face of a cube and the quad's face carry the label. The cube's edges are rounded
/// (radius kCubeBevel) so that they catch the light.
constexpr float kCubeBevel = 0.09f;
MeshData BuildMesh(MeshShape shape);
/// The unit cube with sharp edges, for boxes stretched far out of square.
MeshData BuildSharpBox();
/// A 1 x 1 square on the ground facing up, for the soft blob shadows.
MeshData BuildShadowMesh();

}  // namespace engine::gl

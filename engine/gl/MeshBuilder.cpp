/*
 * Generates vertex and index lists for the basic shapes in code, as triangles around the origin.
 * Flat shapes come from a single square face, the sharp box from six of them, and the default cube
 * from six finer grids bent around its edges. Round shapes are swept by angle and carry no label
 * data. Indices count from the start of the whole mesh, so a helper that appends to it first notes
 * how many vertices are already there.
 */
#include "engine/gl/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"

namespace engine::gl {
namespace {

/// One square face: its outward normal and the directions the viewer reads as right and up.
void AddFace(MeshData& mesh, Vector3 normal, Vector3 right, Vector3 up, float halfSize,
             float labelled) {
    // Taken before the new vertices go in, so that the face's indices point at its own four
    // corners and not at those of an earlier face.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int corner = 0; corner < 4; ++corner) {
        // Corners run bottom-left, bottom-right, top-right, top-left. The stored v is flipped
        // because label coordinates start at the top: corner 0 gets (0, 1) and corner 2 gets (1,
        // 0).
        const float u = (corner == 1 || corner == 2) ? 1.0f : 0.0f;
        const float v = corner >= 2 ? 1.0f : 0.0f;  // v = 1 at the top
        const Vector3 position = normal * halfSize + right * ((u - 0.5f) * 2.0f * halfSize) +
                                 up * ((v - 0.5f) * 2.0f * halfSize);
        mesh.vertices.push_back({position, normal, u, 1.0f - v, labelled, right, up});
    }
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        mesh.indices.push_back(base + i);
    }
}

/// Where the grid lines of a rounded face lie along one axis (-0.5 .. 0.5): a few in each
/// rounded band, none across the flat middle.
std::vector<float> BevelStops() {
    // With two segments and a bevel of 0.09 the stops are about -0.5, -0.474, -0.41, 0.41, 0.474
    // and 0.5. The second loop mirrors the first in reverse order, which keeps the list ascending,
    // as the grid needs.
    constexpr int kSegments = 2;
    std::vector<float> stops;
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = static_cast<float>(i) / kSegments * Mathf::PI * 0.5f;
        stops.push_back(-0.5f + kCubeBevel * (1.0f - std::cos(angle)));
    }
    for (int i = kSegments; i >= 0; --i) {
        stops.push_back(-stops[static_cast<std::size_t>(i)]);
    }
    return stops;
}

/// One face of the rounded cube: a grid over the flat face, each point pulled onto the rounded
/// box (its inner box grown by the bevel radius), the normal pointing out of the inner box.
void AddRoundedFace(MeshData& mesh, Vector3 normal, Vector3 right, Vector3 up,
                    const std::vector<float>& stops) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto count = static_cast<std::uint32_t>(stops.size());
    // The flat point lies at 0.5 along the normal and the inner box ends at 0.41, so their
    // difference is never zero and can be normalized. In the flat middle it is the face normal and
    // the point stays put. At a cube corner it points diagonally, and 0.5 on each axis becomes
    // about 0.41 + 0.09 * 0.577 = 0.462.
    constexpr float kInner = 0.5f - kCubeBevel;
    for (const float t : stops) {
        for (const float s : stops) {
            const Vector3 flat = normal * 0.5f + right * s + up * t;
            const Vector3 inner{std::clamp(flat.x, -kInner, kInner),
                                std::clamp(flat.y, -kInner, kInner),
                                std::clamp(flat.z, -kInner, kInner)};
            const Vector3 out = (flat - inner).normalized();
            // Label coordinates come from the grid position before bending, so the label spans the
            // whole face, rounded bands included. Neighbouring faces reach the same position and
            // normal along a shared edge, which closes the seam, yet each keeps its own vertices
            // because the label directions differ.
            mesh.vertices.push_back(
                {inner + out * kCubeBevel, out, s + 0.5f, 0.5f - t, 1.0f, right, up});
        }
    }
    for (std::uint32_t row = 0; row + 1 < count; ++row) {
        for (std::uint32_t column = 0; column + 1 < count; ++column) {
            // The points were stored row by row, so b is the point one row above a. Six stops give
            // 5 x 5 cells, hence 50 triangles a face.
            const std::uint32_t a = base + row * count + column;
            const std::uint32_t b = a + count;
            for (const std::uint32_t k : {a, a + 1, b + 1, a, b + 1, b}) {
                mesh.indices.push_back(k);
            }
        }
    }
}

MeshData Cube() {
    MeshData mesh;
    const std::vector<float> stops = BevelStops();
    const Vector3 x = Vector3::right(), y = Vector3::up(), z = Vector3::forward();
    // The right and up arguments only decide how a label reads on the face; the shape follows from
    // the normal. They must be perpendicular to the normal and to each other.
    AddRoundedFace(mesh, y, x, z, stops);          // top, read from behind the launch line
    AddRoundedFace(mesh, z * -1.0f, x, y, stops);  // facing the player
    AddRoundedFace(mesh, z, x * -1.0f, y, stops);  // far side
    AddRoundedFace(mesh, x, z, y, stops);          // right side
    AddRoundedFace(mesh, x * -1.0f, z * -1.0f, y, stops);
    AddRoundedFace(mesh, y * -1.0f, x * -1.0f, z, stops);
    return mesh;
}

MeshData SharpBox() {
    MeshData mesh;
    const Vector3 x = Vector3::right(), y = Vector3::up(), z = Vector3::forward();
    AddFace(mesh, y, x, z, 0.5f, 1.0f);
    AddFace(mesh, z * -1.0f, x, y, 0.5f, 1.0f);
    AddFace(mesh, z, x * -1.0f, y, 0.5f, 1.0f);
    AddFace(mesh, x, z, y, 0.5f, 1.0f);
    AddFace(mesh, x * -1.0f, z * -1.0f, y, 0.5f, 1.0f);
    AddFace(mesh, y * -1.0f, x * -1.0f, z, 0.5f, 1.0f);
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    AddFace(mesh, Vector3::up(), Vector3::right(), Vector3::forward(), 5.0f, 0.0f);
    // AddFace pushes a face out by its half size, which would leave this one at y = 5; it is
    // brought back to the origin's height.
    for (auto& vertex : mesh.vertices) {
        vertex.position.y = 0.0f;
    }
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    AddFace(mesh, Vector3::forward() * -1.0f, Vector3::right(), Vector3::up(), 0.5f, 1.0f);
    for (auto& vertex : mesh.vertices) {
        vertex.position.z = 0.0f;
    }
    return mesh;
}

MeshData Cylinder() {
    constexpr int kSides = 24;
    MeshData mesh;
    // The first and last columns coincide, so 24 sides take 25 pairs of vertices and the last side
    // needs no wrap-around. Even indices are the bottom rim, odd ones the top.
    for (int i = 0; i <= kSides; ++i) {
        const float angle = static_cast<float>(i) / kSides * 2.0f * Mathf::PI;
        const Vector3 normal{std::cos(angle), 0.0f, std::sin(angle)};
        mesh.vertices.push_back({normal * 0.5f + Vector3{0, -1, 0}, normal});
        mesh.vertices.push_back({normal * 0.5f + Vector3{0, 1, 0}, normal});
    }
    for (std::uint32_t i = 0; i < kSides; ++i) {
        const std::uint32_t a = i * 2;
        for (const std::uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) {
            mesh.indices.push_back(k);
        }
    }
    // The caps repeat the rim with vertical normals; sharing the side's vertices would shade the
    // sharp edge as if it were round.
    for (const float side : {-1.0f, 1.0f}) {
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        const Vector3 normal{0, side, 0};
        mesh.vertices.push_back({normal, normal});
        // The rim also repeats its first point, so the last triangle, i = 23, ends at centre + 25.
        for (int i = 0; i <= kSides; ++i) {
            const float angle = static_cast<float>(i) / kSides * 2.0f * Mathf::PI;
            mesh.vertices.push_back(
                {{std::cos(angle) * 0.5f, side, std::sin(angle) * 0.5f}, normal});
        }
        for (std::uint32_t i = 0; i < kSides; ++i) {
            for (const std::uint32_t k : {centre, centre + 1 + i, centre + 2 + i}) {
                mesh.indices.push_back(k);
            }
        }
    }
    return mesh;
}

MeshData Sphere() {
    constexpr int kRings = 12;
    constexpr int kSegments = 24;
    MeshData mesh;
    for (int ring = 0; ring <= kRings; ++ring) {
        // Rings run from the top pole to the bottom one. At a pole all points of the ring
        // coincide, so one triangle of each cell there shrinks to nothing, which is harmless.
        const float polar = static_cast<float>(ring) / kRings * Mathf::PI;
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float azimuth = static_cast<float>(segment) / kSegments * 2.0f * Mathf::PI;
            const Vector3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back({normal * 0.5f, normal});
        }
    }
    for (std::uint32_t ring = 0; ring < kRings; ++ring) {
        for (std::uint32_t segment = 0; segment < kSegments; ++segment) {
            // Each ring holds 25 points, the last repeating the first: ring 1, segment 0 starts at
            // 25, and b is the point below it at 50.
            const std::uint32_t a = ring * (kSegments + 1) + segment;
            const std::uint32_t b = a + kSegments + 1;
            for (const std::uint32_t k : {a, b, a + 1, a + 1, b, b + 1}) {
                mesh.indices.push_back(k);
            }
        }
    }
    return mesh;
}

}  // namespace

MeshData BuildMesh(MeshShape shape) {
    switch (shape) {
        case MeshShape::Cube:
            return Cube();
        case MeshShape::Plane:
            return Plane();
        case MeshShape::Cylinder:
            return Cylinder();
        case MeshShape::Sphere:
            return Sphere();
        case MeshShape::Quad:
            return Quad();
    }
    // Reached only by a value that is none of the listed shapes; the cube stands in for it.
    // Without a default label, a compiler that checks enum switches can report a shape added
    // without a case.
    return Cube();
}

MeshData BuildSharpBox() {
    return SharpBox();
}

MeshData BuildShadowMesh() {
    MeshData mesh;
    AddFace(mesh, Vector3::up(), Vector3::right(), Vector3::forward(), 0.5f, 0.0f);
    for (auto& vertex : mesh.vertices) {
        vertex.position.y = 0.0f;
    }
    return mesh;
}

}  // namespace engine::gl

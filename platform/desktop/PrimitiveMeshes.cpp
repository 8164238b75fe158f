/*
 * Builds boxes, spheres and cylinders as indexed triangles with a normal and a texture coordinate
 * for each vertex. The shapes append vertices through AddVertex and then join them by index,
 * through AddQuad or as the fan of a cap. Indices count from the start of the mesh, so a part
 * added to a mesh that already has vertices must first note how many there are. Vertices are
 * repeated where a normal or texture coordinate has to differ at the same place.
 */
#include "platform/desktop/PrimitiveMeshes.h"

#include <cmath>
#include <numbers>

namespace tw::desktop {

using engine::MeshData;
using engine::Vec2;
using engine::Vec3;

namespace {

void AddVertex(MeshData& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

// The corners go round the quad in order; both triangles share the diagonal from a to c.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// One ring of `slices` + 1 vertices (the seam is doubled so u runs 0..1) at height y,
// with normals pointing straight out from the axis.
void AddSideRing(MeshData& mesh, int slices, float y, float v) {
    for (int i = 0; i <= slices; ++i) {
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(slices);
        float x = std::cos(angle), z = std::sin(angle);
        AddVertex(mesh, {x * 0.5f, y, z * 0.5f}, {x, 0, z},
                  {static_cast<float>(i) / static_cast<float>(slices), v});
    }
}

// A cap has its own rim instead of the side's, because its normals point along y. The triangles
// fan out from a centre vertex.
void AddCap(MeshData& mesh, int slices, float y, float normalY) {
    auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    AddVertex(mesh, {0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    for (int i = 0; i <= slices; ++i) {
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(slices);
        float x = std::cos(angle), z = std::sin(angle);
        // Lays the disc into the picture: angle 0 lands at (1, 0.5), a quarter turn at (0.5, 0).
        AddVertex(mesh, {x * 0.5f, y, z * 0.5f}, {0, normalY, 0}, {0.5f + x * 0.5f, 0.5f - z * 0.5f});
    }
    for (int i = 0; i < slices; ++i) {
        // The rim's last vertex repeats its first, so the last triangle needs no wrap back to the
        // start.
        auto first = centre + 1 + static_cast<std::uint32_t>(i);
        mesh.indices.insert(mesh.indices.end(), {centre, first, first + 1});
    }
}

}  // namespace

// Four vertices for each face, 24 in all, keep the normals flat up to the edges.
MeshData MakeBoxMesh() {
    struct Face {
        Vec3 normal, right, up;
    };
    constexpr Face kFaces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    MeshData mesh;
    for (const Face& face : kFaces) {
        auto base = static_cast<std::uint32_t>(mesh.positions.size());
        Vec3 centre = face.normal * 0.5f;
        // For the first face the centre is (0.5, 0, 0) and this corner (0.5, -0.5, -0.5).
        AddVertex(mesh, centre - face.right * 0.5f - face.up * 0.5f, face.normal, {0, 1});
        AddVertex(mesh, centre + face.right * 0.5f - face.up * 0.5f, face.normal, {1, 1});
        AddVertex(mesh, centre + face.right * 0.5f + face.up * 0.5f, face.normal, {1, 0});
        AddVertex(mesh, centre - face.right * 0.5f + face.up * 0.5f, face.normal, {0, 0});
        AddQuad(mesh, base, base + 1, base + 2, base + 3);
    }
    return mesh;
}

// Both counts are divisors and must be above 0. With 24 slices and 16 stacks the grid has 25 by 17
// vertices, 425 in all.
MeshData MakeSphereMesh(int slices, int stacks) {
    MeshData mesh;
    for (int j = 0; j <= stacks; ++j) {
        float v = static_cast<float>(j) / static_cast<float>(stacks);
        float polar = std::numbers::pi_v<float> * v;  // 0 at the top
        float y = std::cos(polar), ring = std::sin(polar);
        for (int i = 0; i <= slices; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(slices);
            float angle = 2 * std::numbers::pi_v<float> * u;
            Vec3 normal{ring * std::cos(angle), y, ring * std::sin(angle)};
            AddVertex(mesh, normal * 0.5f, normal, {u, v});
        }
    }
    auto row = static_cast<std::uint32_t>(slices + 1);
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            // The vertex a whole row further on lies straight below. With 24 slices, j = 1 and i =
            // 0 give the quad 25, 26, 51, 50.
            auto a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            AddQuad(mesh, a, a + 1, a + row + 1, a + row);
        }
    }
    return mesh;
}

// The side's indices start at 0, so its two rings must go in before the caps.
MeshData MakeCylinderMesh(int slices) {
    MeshData mesh;
    AddSideRing(mesh, slices, 0.5f, 0);
    AddSideRing(mesh, slices, -0.5f, 1);
    auto row = static_cast<std::uint32_t>(slices + 1);
    for (int i = 0; i < slices; ++i) {
        auto a = static_cast<std::uint32_t>(i);
        AddQuad(mesh, a, a + 1, a + row + 1, a + row);
    }
    AddCap(mesh, slices, 0.5f, 1);
    AddCap(mesh, slices, -0.5f, -1);
    return mesh;
}

}  // namespace tw::desktop

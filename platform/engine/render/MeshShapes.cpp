/*
 * Builds triangle meshes point by point around the y axis, each fitting the unit cube centred on
 * the origin. Cones and gems are loops of separate flat facets, while the torus is a grid whose
 * neighbouring faces share vertices and so shade smoothly. The shared getters build a default mesh
 * on first call and return that same one afterwards.
 */
#include "platform/engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::engine {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// One flat triangle with its own vertices, so every facet shades as one face. The shapes are convex
// around the origin, so the normal is turned to point away from it.
void AddFacet(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 normal = Vec3::Cross(b - a, c - a).Normalized();
    // The corner sum is three times the centroid, so its sign tells which way is out. Only the
    // normal turns; the corner order stays.
    if (Vec3::Dot(normal, a + b + c) < 0) normal = -normal;
    auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (Vec3 corner : {a, b, c}) {
        mesh.positions.push_back(corner);
        mesh.normals.push_back(normal);
        // Projects the texture along z: x = -0.5, y = 0.5 maps to (0, 0).
        mesh.uvs.push_back({corner.x + 0.5f, 0.5f - corner.y});
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// i may equal count, which closes the circle back at point 0 to within rounding.
Vec3 OnCircle(int i, int count, float radius, float y) {
    float angle = kTau * static_cast<float>(i) / static_cast<float>(count);
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

MeshData MakeConeMesh(int slices) {
    // Also keeps OnCircle from dividing by zero.
    slices = std::max(slices, 3);
    MeshData mesh;
    const Vec3 apex{0, 0.5f, 0}, centre{0, -0.5f, 0};
    for (int i = 0; i < slices; ++i) {
        Vec3 a = OnCircle(i, slices, 0.5f, -0.5f), b = OnCircle(i + 1, slices, 0.5f, -0.5f);
        AddFacet(mesh, a, b, apex);
        AddFacet(mesh, b, a, centre);
    }
    return mesh;
}

MeshData MakeTorusMesh(float tube, int rings, int sides) {
    tube = std::clamp(tube, 0.01f, 0.5f);
    rings = std::max(rings, 3);
    sides = std::max(sides, 3);
    // The outer radius stays 0.5: tube 0.15 gives minor 0.075 and major 0.425, leaving a hole of
    // radius 0.35.
    const float minor = tube / 2, major = 0.5f - minor;
    MeshData mesh;
    // Both loops include their end, repeating the first ring and side so that texture coordinates
    // reach 1 at the seam.
    for (int i = 0; i <= rings; ++i) {
        float around = kTau * static_cast<float>(i) / static_cast<float>(rings);
        Vec3 out{std::cos(around), 0, std::sin(around)};
        for (int j = 0; j <= sides; ++j) {
            float turn = kTau * static_cast<float>(j) / static_cast<float>(sides);
            Vec3 normal = out * std::cos(turn) + Vec3{0, std::sin(turn), 0};
            mesh.positions.push_back(out * major + normal * minor);
            mesh.normals.push_back(normal);
            mesh.uvs.push_back({static_cast<float>(i) / static_cast<float>(rings),
                                static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    auto row = static_cast<std::uint32_t>(sides + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < sides; ++j) {
            auto a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            // Two triangles per grid cell: with 12 sides a row is 13, so cell (1, 0) gives 13, 26,
            // 27 and 13, 27, 14.
            mesh.indices.insert(mesh.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    }
    return mesh;
}

MeshData MakeGemMesh(int sides, float waist) {
    sides = std::max(sides, 3);
    // Leaves each pyramid at least 0.05 high.
    waist = std::clamp(waist, -0.45f, 0.45f);
    MeshData mesh;
    const Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    for (int i = 0; i < sides; ++i) {
        Vec3 a = OnCircle(i, sides, 0.5f, waist), b = OnCircle(i + 1, sides, 0.5f, waist);
        AddFacet(mesh, a, b, top);
        AddFacet(mesh, b, a, bottom);
    }
    return mesh;
}

std::shared_ptr<const MeshData> SharedConeMesh() {
    // A static local is initialised once even when threads call together.
    static const auto mesh = std::make_shared<const MeshData>(MakeConeMesh());
    return mesh;
}

std::shared_ptr<const MeshData> SharedTorusMesh() {
    static const auto mesh = std::make_shared<const MeshData>(MakeTorusMesh());
    return mesh;
}

std::shared_ptr<const MeshData> SharedGemMesh() {
    static const auto mesh = std::make_shared<const MeshData>(MakeGemMesh());
    return mesh;
}

}  // namespace tw::engine

/*
 * Packs a mesh's separate arrays into one vertex buffer and records its layout in a vertex array,
 * so that drawing needs only that one binding. The data is copied to GL, and the mesh isn't needed
 * afterwards.
 */
#include "platform/desktop/GpuMesh.h"

#include <vector>

namespace tw::desktop {

GpuMesh::GpuMesh(const engine::MeshData& mesh)
    : vertexArray(MakeGlVertexArray()), vertices(MakeGlBuffer()), indices(MakeGlBuffer()) {
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 8);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        engine::Vec3 p = mesh.positions[i];
        // Positions decide the vertex count; a shorter normal or coordinate array is filled up
        // with defaults, here an upward normal.
        engine::Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vec3{0, 1, 0};
        engine::Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : engine::Vec2{};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // Eight floats make 32 bytes per vertex: position at byte 0, normal at 12, texture coordinate
    // at 24.
    constexpr GLsizei kStride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    indexCount = static_cast<GLsizei>(mesh.indices.size());
}

void GpuMesh::Draw() const {
    // A default-built mesh has no vertex array and stops here.
    if (indexCount == 0) return;
    glBindVertexArray(vertexArray.Get());
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace tw::desktop

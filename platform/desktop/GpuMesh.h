// Triangles uploaded to OpenGL: interleaved position, normal and texture coordinate, with an index
// buffer. Owned by the scene renderer; main thread only, while the GL context lives.
#pragma once

#include "platform/desktop/GlObjects.h"
#include "platform/engine/render/MeshRenderer.h"

namespace tw::desktop {

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const engine::MeshData& mesh);

    void Draw() const;
    bool Empty() const { return indexCount == 0; }

private:
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
};

}  // namespace tw::desktop

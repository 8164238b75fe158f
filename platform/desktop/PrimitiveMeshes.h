// The triangles of the renderer's primitive shapes, built once in local space: a unit cube, a
// sphere of diameter 1 and a cylinder of diameter 1 and height 1 along y, all centred on the origin.
// Texture coordinates run 0..1 with v = 0 at the top of the picture. Plain values, any thread.
#pragma once

#include "platform/engine/render/MeshRenderer.h"

namespace tw::desktop {

engine::MeshData MakeBoxMesh();
engine::MeshData MakeSphereMesh(int slices = 24, int stacks = 16);
engine::MeshData MakeCylinderMesh(int slices = 32);

}  // namespace tw::desktop

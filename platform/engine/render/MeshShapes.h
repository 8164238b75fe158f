// Generated meshes beside the renderer's primitives, for looks made in code: a cone, a ring (torus)
// and a faceted gem. Like the primitives they are centred on the origin and one unit across
// (diameter 1, height 1 along y). Build each once and share it between renderers
// (MeshRenderer::mesh). Plain values; any thread.
#pragma once

#include <memory>

#include "platform/engine/render/MeshRenderer.h"

namespace tw::engine {

// Apex at y = +0.5, a base of diameter 1 at y = -0.5; flat-shaded sides and a base cap.
MeshData MakeConeMesh(int slices = 24);
// A ring lying in the x-z plane, outer diameter 1; `tube` is the thickness as a share of the
// diameter (0..0.5), so the hole has diameter 1 - 2 x tube.
MeshData MakeTorusMesh(float tube = 0.15f, int rings = 32, int sides = 12);
// Two pyramids joined at a waist of diameter 1: apexes at y = +0.5 and y = -0.5, the waist at
// height `waist` (-0.5..0.5); flat-shaded facets, as a cut crystal looks.
MeshData MakeGemMesh(int sides = 6, float waist = 0.1f);

// The same, made once per process and shared read-only.
std::shared_ptr<const MeshData> SharedConeMesh();
std::shared_ptr<const MeshData> SharedTorusMesh();
std::shared_ptr<const MeshData> SharedGemMesh();

}  // namespace tw::engine

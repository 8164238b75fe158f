// What a game object looks like on the 3D stage: a primitive shape (or a mesh of its own) with a
// colour and an optional texture. Plain data read by the window's renderer each frame; headless
// runs keep it and draw nothing. Owned by its game object; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Colour.h"

namespace tw::engine {

// Triangles in the object's local space; shared between renderers, never changed once made.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position
    std::vector<Vec2> uvs;               // one per position, or empty
    std::vector<std::uint32_t> indices;  // three per triangle; both sides are drawn
};

class MeshRenderer final : public Component {
public:
    // Primitives are centred on the object and one unit across before its scale: the box is a unit
    // cube, the sphere has diameter 1, the cylinder diameter 1 and height 1 along the local y axis.
    enum class Shape { Box, Sphere, Cylinder, Mesh };

    MeshRenderer() = default;
    explicit MeshRenderer(Shape shape, Colour colour = {}) : shape(shape), colour(colour) {}

    Shape shape = Shape::Box;
    Colour colour;                         // multiplies the texture; alpha below 1 draws see-through
    std::string texture;                   // image resource name ("Images/Tile"); empty for colour only
    std::shared_ptr<const MeshData> mesh;  // the triangles when shape is Mesh
};

}  // namespace tw::engine

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/render/MeshShapes.h"

namespace tw::engine {
namespace {

struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    float radius;  // of the widest horizontal ring
};

// Every generated shape fits the unit box like the primitives, has one unit normal per vertex that
// points away from the centre, and indices that stay inside the vertex list.
TEST(MeshShapesTest, ShapesAreUnitSizedWithOutwardNormals) {
    const ShapeCase cases[] = {
        {"cone", [] { return MakeConeMesh(16); }, 0.5f},
        {"torus", [] { return MakeTorusMesh(0.2f, 24, 8); }, 0.5f},
        {"gem", [] { return MakeGemMesh(6, 0.1f); }, 0.5f},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        MeshData mesh = shape.make();
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        EXPECT_LT(*std::max_element(mesh.indices.begin(), mesh.indices.end()), mesh.positions.size());
        float widest = 0, lowest = 1, highest = -1;
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            Vec3 p = mesh.positions[i];
            widest = std::max(widest, std::sqrt(p.x * p.x + p.z * p.z));
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
            EXPECT_NEAR(mesh.normals[i].Length(), 1, 1e-4);
        }
        EXPECT_NEAR(widest, shape.radius, 1e-4);
        EXPECT_GE(lowest, -0.5f - 1e-4);
        EXPECT_LE(highest, 0.5f + 1e-4);
        // Facets face away from the centre: each triangle's normal and its centre agree.
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            Vec3 centre = (mesh.positions[mesh.indices[t]] + mesh.positions[mesh.indices[t + 1]] +
                           mesh.positions[mesh.indices[t + 2]]) *
                          (1.0f / 3.0f);
            Vec3 normal = mesh.normals[mesh.indices[t]];
            if (std::string(shape.name) == "torus") {
                Vec3 ring = Vec3{centre.x, 0, centre.z}.Normalized() * (0.5f - 0.1f);
                centre = centre - ring;  // from the tube's own centre line
            }
            EXPECT_GT(Vec3::Dot(normal, centre), 0) << "triangle " << t / 3;
        }
    }
}

TEST(MeshShapesTest, TorusHoleAndGemTipsAreWhereAsked) {
    MeshData ring = MakeTorusMesh(0.2f, 24, 8);
    float innermost = 1;
    for (Vec3 p : ring.positions) innermost = std::min(innermost, std::sqrt(p.x * p.x + p.z * p.z));
    EXPECT_NEAR(innermost, 0.3f, 1e-4);  // the hole: diameter 1 - 2 x 0.2

    MeshData gem = MakeGemMesh(6, 0.2f);
    int tips = 0;
    for (Vec3 p : gem.positions) tips += (p.x == 0 && p.z == 0 && std::fabs(std::fabs(p.y) - 0.5f) < 1e-6);
    EXPECT_EQ(tips, 12);  // one apex vertex per facet, six up and six down
    EXPECT_EQ(SharedGemMesh(), SharedGemMesh()) << "made once and shared";
}

TEST(MathTest, SlerpTurnsAlongTheShortArc) {
    Quat from = Quat::AngleAxis(0, {0, 1, 0});
    Quat to = Quat::AngleAxis(90, {0, 1, 0});
    Vec3 half = Quat::Slerp(from, to, 0.5f) * Vec3{0, 0, 1};
    EXPECT_NEAR(half.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(half.z, std::sqrt(0.5f), 1e-5);
    // 270 degrees one way is 90 the other: halfway is -45, not 135.
    Vec3 back = Quat::Slerp(from, Quat::AngleAxis(270, {0, 1, 0}), 0.5f) * Vec3{0, 0, 1};
    EXPECT_NEAR(back.x, -std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(back.z, std::sqrt(0.5f), 1e-5);
    EXPECT_EQ(Vec3::Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 0.25f), (Vec3{0.5f, 1, 1.5f}));
}

TEST(MathTest, LookRotationPointsTheForwardAxis) {
    const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {-1, 2, 3}, {0, -1, 0.001f}, {0, 1, 0}};
    for (Vec3 direction : directions) {
        Quat look = Quat::LookRotation(direction);
        Vec3 forward = look * Vec3{0, 0, 1};
        Vec3 expected = direction.Normalized();
        EXPECT_NEAR(forward.x, expected.x, 1e-4);
        EXPECT_NEAR(forward.y, expected.y, 1e-4);
        EXPECT_NEAR(forward.z, expected.z, 1e-4);
        EXPECT_NEAR(Quat::Dot(look, look), 1, 1e-4);
    }
    Vec3 up = Quat::LookRotation({1, 0, 0}) * Vec3{0, 1, 0};
    EXPECT_NEAR(up.y, 1, 1e-5) << "a level look keeps the up axis up";
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
}

}  // namespace
}  // namespace tw::engine

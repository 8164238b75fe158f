/*
 * Checks the camera's matrices and conversions against values worked out from its default fields,
 * a 1280 x 720 screen and, in the orthographic test, one of 800 x 600. Round trips from viewport
 * to world and back check that the two directions agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

class CameraTest : public testing::EngineFixture {
protected:
    CameraTest() : camera(GameObject::Create("Camera").AddComponent<Camera>()) {}
    static void ExpectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
        EXPECT_NEAR(actual.z, expected.z, 1e-3);
    }
    // The engine owns the component, so this reference holds only while neither it nor its object
    // is destroyed.
    Camera& camera;
};

TEST_F(CameraTest, PerspectiveProjectionMapsWorldToViewportAndBack) {
    camera.GetTransform().SetLocalPosition({0, 10, -5});
    camera.GetTransform().SetLocalRotation(Quat::Euler({30, 0, 0}));
    Matrix4 projection = camera.ProjectionMatrix();
    // Half the default 60 degree field of view gives 1 / tan(30), about 1.732; divided by the
    // aspect of 1.778 that makes about 0.974 horizontally.
    float focal = 1 / std::tan(30.0f * 3.14159265f / 180);
    EXPECT_NEAR(projection(1, 1), focal, 1e-5);
    EXPECT_NEAR(projection(0, 0), focal / (1280.0f / 720), 1e-5);

    // A point on the forward axis lands in the middle whatever the camera's position and tilt, and
    // keeps its distance of 8 as z.
    Vec3 ahead = camera.GetTransform().Position() + camera.GetTransform().Forward() * 8;
    ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 8});
    ExpectNear(camera.WorldToScreenPoint(ahead), {640, 360, 8});
    Vec3 corner = camera.ViewportToWorldPoint({1, 0, 20});
    ExpectNear(camera.WorldToViewportPoint(corner), {1, 0, 20});
    Ray ray = camera.ScreenPointToRay({1280, 0});
    // The expected z is taken from the result itself, so only x and y are tested: 50 units along a
    // slanted ray are less than 50 in depth.
    ExpectNear(camera.WorldToViewportPoint(ray.GetPoint(50)),
               {1, 0, camera.WorldToViewportPoint(ray.GetPoint(50)).z});
    EXPECT_NEAR(camera.ScreenToViewportPoint({320, 180, 0}).x, 0.25f, 1e-6);
}

TEST_F(CameraTest, OffCentreProjectionReplacesAndResetRestoresTheCamerasOwn) {
    Matrix4 own = camera.ProjectionMatrix();
    float n = camera.nearClipPlane, f = camera.farClipPlane;
    // The near plane's size, read back from the matrix: 0.6 / 0.974 is about 0.616 wide and 0.6 /
    // 1.732 about 0.346 high.
    float w = 2 * n / own(0, 0), h = 2 * n / own(1, 1);
    // Moving both side edges by 0.045 keeps the width, so only the centre term changes: 0.09 /
    // 0.616, about 0.146.
    float left = -w / 2 + 0.045f, bottom = -h / 2;
    camera.SetProjectionMatrix(Matrix4::Frustum(left, left + w, bottom, bottom + h, n, f));
    EXPECT_TRUE(camera.HasCustomProjection());
    Matrix4 shifted = camera.ProjectionMatrix();
    EXPECT_NEAR(shifted(0, 0), own(0, 0), 1e-5);  // same field of view
    EXPECT_NEAR(shifted(0, 2), (2 * left + w) / w, 1e-5);
    EXPECT_NEAR(shifted(3, 2), -1, 0);
    // The image moves sideways: a point straight ahead no longer lands in the middle.
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, 10}).x, 0.5f);
    camera.ResetProjectionMatrix();
    EXPECT_EQ(camera.ProjectionMatrix(), own);
    camera.fieldOfView = 40;  // a zoom changes the computed matrix
    EXPECT_GT(camera.ProjectionMatrix()(1, 1), own(1, 1));
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
    camera.orthographic = true;
    camera.orthographicSize = 3;
    // The aspect of 4 / 3 turns the half height of 3 into a half width of 4.
    Screen::Get().SetSize(800, 600);
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 1, 10}), {0, 3, 10});
    ExpectNear(camera.ViewportToWorldPoint({1, 0.5f, 10}), {4, 0, 10});
    Ray ray = camera.ScreenPointToRay({0, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    EXPECT_NEAR(ray.origin.x, -4, 1e-4);
}

}  // namespace
}  // namespace tw::engine

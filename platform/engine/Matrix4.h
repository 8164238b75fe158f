// A 4x4 float matrix for cameras and transforms, stored column by column as OpenGL (and glm) keep
// them, so a renderer can copy the sixteen floats as they are. Plain value, any thread.
#pragma once

#include "platform/engine/Math.h"

namespace tw::engine {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

    static Matrix4 Identity() { return {}; }
    static Matrix4 Zero();
    // Translation, rotation, scale: the local-to-parent matrix of a transform.
    static Matrix4 TRS(Vec3 translation, Quat rotation, Vec3 scale);
    static Matrix4 Scale(Vec3 scale);
    // Vertical field of view in degrees; aspect is width / height; OpenGL clip space (-1..1 depth).
    static Matrix4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    // The off-axis frustum of glFrustum: the near-plane window [left, right] x [bottom, top].
    static Matrix4 Frustum(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    // Affine use: w = 1, no division.
    Vec3 MultiplyPoint3x4(Vec3 point) const;
    // Projective use: divides by the resulting w (left as is when w is 0).
    Vec3 MultiplyPoint(Vec3 point) const;
    Vec3 MultiplyVector(Vec3 vector) const;
    // The general inverse; the zero matrix when this one is singular.
    Matrix4 Inverse() const;
    friend bool operator==(const Matrix4&, const Matrix4&) = default;
};

}  // namespace tw::engine

namespace tw::engine {
class Transform;
// The matrix that takes a transform's local points to world space (its chain of parents included).
Matrix4 LocalToWorldMatrix(const Transform& transform);
}  // namespace tw::engine

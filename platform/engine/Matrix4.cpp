/*
 * Builds, multiplies, applies and inverts matrices that act on column vectors, so the right-hand
 * factor of a product takes effect first. The builders write through (row, column) while Inverse
 * reads the raw array, and the two agree through the column * 4 + row layout. Each builder sets
 * only some elements and relies on its starting matrix for the rest: default construction gives
 * the identity, Zero clears it.
 */
#include "platform/engine/Matrix4.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace tw::engine {

Matrix4 Matrix4::Zero() {
    Matrix4 zero;
    for (float& value : zero.m) value = 0;
    return zero;
}

// The first three columns are the rotated axes, each multiplied by its own scale, so scale acts
// before rotation and translation last. The bottom row stays 0, 0, 0, 1 from the identity. The
// quaternion must have unit length, as nothing here normalizes it. A quarter turn about z (z = w =
// 0.7071) with scale.x 2 gives zz = wz = 0.5 and a first column of (0, 2, 0).
Matrix4 Matrix4::TRS(Vec3 translation, Quat q, Vec3 scale) {
    Matrix4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r(0, 0) = (1 - 2 * (yy + zz)) * scale.x;
    r(1, 0) = 2 * (xy + wz) * scale.x;
    r(2, 0) = 2 * (xz - wy) * scale.x;
    r(0, 1) = 2 * (xy - wz) * scale.y;
    r(1, 1) = (1 - 2 * (xx + zz)) * scale.y;
    r(2, 1) = 2 * (yz + wx) * scale.y;
    r(0, 2) = 2 * (xz + wy) * scale.z;
    r(1, 2) = 2 * (yz - wx) * scale.z;
    r(2, 2) = (1 - 2 * (xx + yy)) * scale.z;
    r(0, 3) = translation.x;
    r(1, 3) = translation.y;
    r(2, 3) = translation.z;
    return r;
}

Matrix4 Matrix4::Scale(Vec3 scale) { return TRS({}, Quat::Identity(), scale); }

Matrix4 Matrix4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    // Half the angle spans the axis to the top edge: 90 degrees with a near plane of 0.1 gives top
    // 0.1, and aspect 2 makes right 0.2.
    float top = nearPlane * std::tan(fovDegrees * 0.5f * 3.14159265358979f / 180.0f);
    float right = top * aspect;
    return Frustum(-right, right, -top, top, nearPlane, farPlane);
}

Matrix4 Matrix4::Frustum(float l, float r, float b, float t, float n, float f) {
    // Starts from zero, not the identity, because element (3, 3) must be 0 for w to depend on
    // depth alone.
    Matrix4 p = Zero();
    p(0, 0) = 2 * n / (r - l);
    p(0, 2) = (r + l) / (r - l);
    p(1, 1) = 2 * n / (t - b);
    p(1, 2) = (t + b) / (t - b);
    p(2, 2) = -(f + n) / (f - n);
    p(2, 3) = -2 * f * n / (f - n);
    // Makes w equal to -z, as the camera looks down its negative z axis. With n = 1 and f = 3, z =
    // -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1.
    p(3, 2) = -1;
    return p;
}

Matrix4 Matrix4::Orthographic(float l, float r, float b, float t, float n, float f) {
    // The identity's bottom row is kept, so w stays 1 and depth does not shrink anything. With l =
    // 0 and r = 10, x is scaled by 0.2 and shifted by -1, taking 0 to -1 and 10 to 1.
    Matrix4 p;
    p(0, 0) = 2 / (r - l);
    p(1, 1) = 2 / (t - b);
    p(2, 2) = -2 / (f - n);
    p(0, 3) = -(r + l) / (r - l);
    p(1, 3) = -(t + b) / (t - b);
    p(2, 3) = -(f + n) / (f - n);
    return p;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 product = Matrix4::Zero();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            product(row, column) = sum;
        }
    }
    return product;
}

Vec3 Matrix4::MultiplyPoint3x4(Vec3 p) const {
    const Matrix4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vec3 Matrix4::MultiplyPoint(Vec3 p) const {
    const Matrix4& a = *this;
    Vec3 result = MultiplyPoint3x4(p);
    // MultiplyPoint3x4 leaves the bottom row out, so w is worked out here; it is 1 for an affine
    // matrix, and the division then changes nothing.
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    return w != 0 ? result * (1.0f / w) : result;
}

// Leaves out the translation column, since a direction has no place. Scale still applies, so a
// unit vector may come back with another length.
Vec3 Matrix4::MultiplyVector(Vec3 v) const {
    const Matrix4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // Cofactor expansion (as in the MESA GLU implementation), on the column-major array.
    const float* a = m;
    // Holds the adjugate until the division by the determinant. The same formulas serve row-major
    // storage, because the inverse of a transpose is the transpose of the inverse.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of this matrix times the first row of the adjugate, reusing cofactors
    // already computed. For Scale({2, 4, 5}), inv[0] is 20 and det is 40, so the first element
    // becomes 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero counts as singular, such as a scale with a zero axis; a tiny determinant
    // still divides and gives very large elements.
    if (det == 0) return Zero();
    Matrix4 result;
    for (int i = 0; i < 16; ++i) result.m[i] = inv[i] / det;
    return result;
}

Matrix4 LocalToWorldMatrix(const Transform& transform) {
    // Composed from the world values instead of multiplying the parents' matrices, so the result
    // carries no shear.
    return Matrix4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
}

}  // namespace tw::engine

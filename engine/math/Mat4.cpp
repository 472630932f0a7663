/*
 * Builds rotation, placement, camera and projection matrices, and takes matrices apart again
 * through inverse, scale and rotation. Vectors are columns: translation sits in the last column,
 * and the camera looks along +z. Perspective and Ortho both map depth to -1 at zNear and +1 at
 * zFar. Unusable input is answered with a fixed matrix instead of an error: the projections return
 * identity, and Inverse returns zero.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace engine {

// Dividing by the squared length lets q have any non-zero length. For x = y = 0 and z = w = 1, s
// is 1 and the result is a 90 degree turn about z that takes +x to +y. A zero or NaN quaternion
// gives identity. The fourth row and column are not written, so this relies on a default Mat4
// being identity.
Mat4 Mat4::Rotate(Quat q) {
    const float lengthSquared = Quat::Dot(q, q);
    if (!(lengthSquared > 0.0f)) return Identity();
    const float s = 2.0f / lengthSquared;
    const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    Mat4 r;
    r(0, 0) = 1.0f - (yy + zz);
    r(0, 1) = xy - wz;
    r(0, 2) = xz + wy;
    r(1, 0) = xy + wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(1, 2) = yz - wx;
    r(2, 0) = xz - wy;
    r(2, 1) = yz + wx;
    r(2, 2) = 1.0f - (xx + yy);
    return r;
}

// Equals translation * rotation * scale without the matrix products: scaling each rotation column
// means a point is scaled first, then rotated, then moved.
Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    // Elements 12 to 14 are the top of the last column, since storage runs column by column.
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Writing the angle test as a negated range also rejects NaN.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || !std::isfinite(aspect) || aspect == 0.0f ||
        !std::isfinite(zNear) || zNear == zFar) {
        return Identity();
    }
    // Pi / 360 halves the angle and converts it to radians in one step; 90 degrees gives tan(45)
    // and a focal of 1.
    const double focal = 1.0 / std::tan(double(fovYDegrees) * (3.14159265358979323846 / 360.0));
    Mat4 r = Zero();
    r(0, 0) = float(focal / aspect);
    r(1, 1) = float(focal);
    if (std::isinf(zFar)) {
        // Infinite far plane: the limit of the finite form as zFar grows.
        r(2, 2) = 1.0f;
        // At z = zNear the depth is zNear - 2 * zNear = -zNear, which is -1 after the divide by w;
        // it approaches +1 with distance.
        r(2, 3) = -2.0f * zNear;
    } else {
        const double n = zNear, f = zFar;
        r(2, 2) = float((f + n) / (f - n));
        r(2, 3) = float(-2.0 * f * n / (f - n));
    }
    r(3, 2) = 1.0f;  // w = view-space z (distance ahead of the camera)
    return r;
}

// Each axis is scaled and shifted so its range lands on [-1, 1]. With left 0 and right 800 the
// scale is 0.0025 and the offset -1, so 0 maps to -1 and 800 to 1. Swapped bounds are accepted and
// flip that axis.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) return Identity();
    const double l = left, rt = right, b = bottom, t = top, n = zNear, f = zFar;
    Mat4 r;
    r(0, 0) = float(2.0 / (rt - l));
    r(1, 1) = float(2.0 / (t - b));
    r(2, 2) = float(2.0 / (f - n));
    r(0, 3) = float(-(rt + l) / (rt - l));
    r(1, 3) = float(-(t + b) / (t - b));
    r(2, 3) = float(-(f + n) / (f - n));
    return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // The camera's world rotation, inverted: its basis vectors become the rows.
    const Mat4 rotation = Rotate(Quat::LookRotation(target - eye, up));
    const Vec3 right = rotation.GetColumn(0).XYZ();
    const Vec3 camUp = rotation.GetColumn(1).XYZ();
    const Vec3 forward = rotation.GetColumn(2).XYZ();
    Mat4 r;
    // The last entry of each row moves the eye to the origin. With the eye at (0, 0, -10) looking
    // at the origin, the forward row ends in 10, so the target lies 10 ahead.
    r.SetRow(0, Vec4(right, -Vec3::Dot(right, eye)));
    r.SetRow(1, Vec4(camUp, -Vec3::Dot(camUp, eye)));
    r.SetRow(2, Vec4(forward, -Vec3::Dot(forward, eye)));
    r.SetRow(3, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    return r;
}

namespace {

// 2x2 minors of the top two rows (s*) and the bottom two rows (c*), in double. The determinant
// and the adjugate are both built from these.
struct Minors {
    // Suffixes 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in both sets.
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const Mat4& a) {
    auto e = [&a](int row, int col) { return double(a(row, col)); };
    Minors k;
    k.s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    k.s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    k.s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    k.s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    k.s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    k.s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    k.c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    k.c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    k.c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    k.c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    k.c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    k.c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return k;
}

// Each top minor is multiplied by the bottom minor of the two remaining columns, so the suffixes
// of a product add up to 5. For diag(2, 3, 4, 1) only s0 * c5 = 6 * 4 = 24 is left.
double DeterminantOf(const Minors& k) {
    return k.s0 * k.c5 - k.s1 * k.c4 + k.s2 * k.c3 + k.s3 * k.c2 - k.s4 * k.c1 + k.s5 * k.c0;
}

}  // namespace

float Mat4::Determinant() const {
    return float(DeterminantOf(ComputeMinors(*this)));
}

Mat4 Mat4::Inverse() const {
    const Minors k = ComputeMinors(*this);
    const double det = DeterminantOf(k);
    // Only an exact zero or a non-finite determinant is refused; there is no tolerance, so a
    // nearly singular matrix still gets an inverse, with very large entries.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    const double inv = 1.0 / det;
    auto e = [this](int row, int col) { return double((*this)(row, col)); };
    // The adjugate, already transposed: its left two columns use the bottom minors and its right
    // two the top ones. Changing an index or sign here must be matched against ComputeMinors.
    const double r[4][4] = {
        {e(1, 1) * k.c5 - e(1, 2) * k.c4 + e(1, 3) * k.c3,
         -e(0, 1) * k.c5 + e(0, 2) * k.c4 - e(0, 3) * k.c3,
         e(3, 1) * k.s5 - e(3, 2) * k.s4 + e(3, 3) * k.s3,
         -e(2, 1) * k.s5 + e(2, 2) * k.s4 - e(2, 3) * k.s3},
        {-e(1, 0) * k.c5 + e(1, 2) * k.c2 - e(1, 3) * k.c1,
         e(0, 0) * k.c5 - e(0, 2) * k.c2 + e(0, 3) * k.c1,
         -e(3, 0) * k.s5 + e(3, 2) * k.s2 - e(3, 3) * k.s1,
         e(2, 0) * k.s5 - e(2, 2) * k.s2 + e(2, 3) * k.s1},
        {e(1, 0) * k.c4 - e(1, 1) * k.c2 + e(1, 3) * k.c0,
         -e(0, 0) * k.c4 + e(0, 1) * k.c2 - e(0, 3) * k.c0,
         e(3, 0) * k.s4 - e(3, 1) * k.s2 + e(3, 3) * k.s0,
         -e(2, 0) * k.s4 + e(2, 1) * k.s2 - e(2, 3) * k.s0},
        {-e(1, 0) * k.c3 + e(1, 1) * k.c1 - e(1, 2) * k.c0,
         e(0, 0) * k.c3 - e(0, 1) * k.c1 + e(0, 2) * k.c0,
         -e(3, 0) * k.s3 + e(3, 1) * k.s1 - e(3, 2) * k.s0,
         e(2, 0) * k.s3 - e(2, 1) * k.s1 + e(2, 2) * k.s0},
    };
    Mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result(row, col) = float(r[row][col] * inv);
    }
    return result;
}

// Column lengths undo the scaling done by TRS but cannot show its sign: a scale of (-2, 1, 1)
// reads back as (2, 1, 1).
Vec3 Mat4::LossyScale() const {
    return {GetColumn(0).XYZ().Magnitude(), GetColumn(1).XYZ().Magnitude(),
            GetColumn(2).XYZ().Magnitude()};
}

// Normalizing the columns removes scale before the basis becomes a quaternion. An axis scaled to
// zero has no direction left, so the answer is then identity.
Quat Mat4::Rotation() const {
    const Vec3 right = GetColumn(0).XYZ().Normalized();
    const Vec3 up = GetColumn(1).XYZ().Normalized();
    const Vec3 forward = GetColumn(2).XYZ().Normalized();
    if (right == Vec3::Zero() || up == Vec3::Zero() || forward == Vec3::Zero()) {
        return Quat::Identity();
    }
    return Quat::FromBasis(right, up, forward);
}

}  // namespace engine

#pragma once
// 4x4 float matrix, column-major: element (row, col) is m[col * 4 + row], so `m` can be
// handed to glUniformMatrix4fv with transpose = GL_FALSE. Matrices act on column vectors:
// (A * B) * v == A * (B * v), i.e. B is applied first.
//
// Camera conventions: view space is left-handed like the world (+X right, +Y up) and the
// camera looks down +Z. Perspective() and Ortho() map that view space to OpenGL clip space,
// x, y, z all in [-1, 1] after the divide, with the near plane at z = -1 and the far plane at
// z = +1. LookAt() builds the matching world-to-view matrix.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace engine {

struct Mat4 {
    // Defaults to identity.
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

    static constexpr Mat4 Identity() { return {}; }
    static constexpr Mat4 Zero() {
        Mat4 r;
        for (float& v : r.m) v = 0.0f;
        return r;
    }
    static constexpr Mat4 FromColumns(Vec4 c0, Vec4 c1, Vec4 c2, Vec4 c3) {
        Mat4 r;
        r.SetColumn(0, c0);
        r.SetColumn(1, c1);
        r.SetColumn(2, c2);
        r.SetColumn(3, c3);
        return r;
    }
    static constexpr Mat4 Translate(Vec3 t) {
        Mat4 r;
        r.m[12] = t.x;
        r.m[13] = t.y;
        r.m[14] = t.z;
        return r;
    }
    // Rotation matrix of q (q need not be exactly unit length; a zero q gives identity).
    static Mat4 Rotate(Quat q);
    static constexpr Mat4 Scale(Vec3 s) {
        Mat4 r;
        r.m[0] = s.x;
        r.m[5] = s.y;
        r.m[10] = s.z;
        return r;
    }
    // Translate(position) * Rotate(rotation) * Scale(scale): scale first, then rotate, then move.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    // View space (camera looking down +Z) to clip space. fovY in degrees. Degenerate input
    // (aspect 0, zNear == zFar, fov of 0 or 180) gives identity; the caller validates and logs.
    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Orthographic view-to-clip: the box maps to [-1, 1]^3, zNear -> -1, zFar -> +1. A box with
    // zero width, height or depth gives identity.
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-view matrix of a camera at eye looking at target: the inverse of
    // TRS(eye, Quat::LookRotation(target - eye, up), One()). eye == target looks down +Z.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());

    // General inverse; a singular matrix gives Zero().
    Mat4 Inverse() const;
    float Determinant() const;
    constexpr Mat4 Transpose() const {
        Mat4 r;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
        }
        return r;
    }

    // Full projective transform of a point, divided by w (unless w is exactly 0).
    constexpr Vec3 MultiplyPoint(Vec3 p) const {
        const Vec3 r = MultiplyPoint3x4(p);
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return w != 0.0f ? Vec3(r.x / w, r.y / w, r.z / w) : r;
    }
    // Affine transform of a point (rotation/scale then translation; bottom row ignored).
    constexpr Vec3 MultiplyPoint3x4(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Transform of a direction (upper 3x3 only, no translation).
    constexpr Vec3 MultiplyVector(Vec3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Index 0..3 (not checked).
    constexpr Vec4 GetColumn(int col) const {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr Vec4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, Vec4 v) {
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, Vec4 v) {
        m[row] = v.x;
        m[4 + row] = v.y;
        m[8 + row] = v.z;
        m[12 + row] = v.w;
    }

    // Translation part of an affine matrix.
    constexpr Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Length of each basis column: the scale of a TRS matrix (sign of negative scale is lost).
    Vec3 LossyScale() const;
    // Rotation of a TRS matrix with positive scale (the basis columns are normalised first).
    Quat Rotation() const;
};

constexpr Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            r.m[col * 4 + row] = a.m[row] * b.m[col * 4] + a.m[4 + row] * b.m[col * 4 + 1] +
                                 a.m[8 + row] * b.m[col * 4 + 2] + a.m[12 + row] * b.m[col * 4 + 3];
        }
    }
    return r;
}

constexpr Vec4 operator*(const Mat4& a, Vec4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

}  // namespace engine

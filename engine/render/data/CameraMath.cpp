/*
 * Converts points between world, viewport and screen space, builds camera matrices and rays, and
 * tests boxes against a view. Projection, world conversions and rays all take their lens values
 * from Sanitise, so they agree with each other even when the camera's own values are bad. Screen
 * functions pass through viewport space by way of pixelRect. For culling, six planes are read out
 * of the world-to-clip matrix and boxes are checked against them.
 */
#include "engine/render/data/CameraMath.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct SafeParams {
    float fov, nearClip, farClip, size, aspect;
};

// Works on a copy, so the camera's own fields keep their bad values. An orthographic near plane
// may lie behind the camera, while a perspective one is held at 1e-4 or more.
SafeParams Sanitise(const CameraParams& c) {
    SafeParams s;
    s.aspect = c.aspect();
    s.fov = Mathf::Clamp(std::isfinite(c.fieldOfView) ? c.fieldOfView : 60.0f, 0.01f, 179.0f);
    const float minNear = c.orthographic ? -1e30f : 1e-4f;
    s.nearClip = std::isfinite(c.nearClipPlane) ? Mathf::Max(c.nearClipPlane, minNear) : 0.3f;
    s.farClip = std::isfinite(c.farClipPlane) ? c.farClipPlane : 1000.0f;
    // Near 10 with far 5 gives far 10.001, so the depth range is not inverted.
    if (s.farClip <= s.nearClip + 1e-3f) s.farClip = s.nearClip + 1e-3f;
    s.size = std::isfinite(c.orthographicSize) && std::fabs(c.orthographicSize) > 1e-6f
                 ? std::fabs(c.orthographicSize)
                 : 1e-6f;
    return s;
}

// Half the view's width and height at depth 1 (perspective) or in total (orthographic).
Vec2 HalfExtent(const CameraParams& c, const SafeParams& s) {
    if (c.orthographic) return {s.size * s.aspect, s.size};
    // A field of view of 90 degrees gives t = 1: the view reaches one unit up and down for each
    // unit of depth.
    const float t = std::tan(0.5f * s.fov * Mathf::Deg2Rad);
    return {t * s.aspect, t};
}

}  // namespace

float CameraParams::aspect() const {
    // The negated comparisons also catch NaN sizes, which a plain <= 0 test would let through.
    if (!(pixelRect.height > 0.0f) || !(pixelRect.width > 0.0f)) return 1.0f;
    return pixelRect.width / pixelRect.height;
}

Mat4 CameraViewMatrix(Vec3 position, Quat rotation) {
    // The right-hand matrix applies first: move the camera to the origin, then undo its rotation.
    // For an unrotated camera at (0, 0, -10) the world origin lands at (0, 0, 10).
    return Mat4::Rotate(Quat::Inverse(rotation)) * Mat4::Translate(-position);
}

Mat4 CameraProjectionMatrix(const CameraParams& camera) {
    const SafeParams s = Sanitise(camera);
    if (camera.orthographic) {
        const float w = s.size * s.aspect;
        return Mat4::Ortho(-w, w, -s.size, s.size, s.nearClip, s.farClip);
    }
    return Mat4::Perspective(s.fov, s.aspect, s.nearClip, s.farClip);
}

Vec3 WorldToViewportPoint(const CameraParams& camera, Vec3 world) {
    const SafeParams s = Sanitise(camera);
    const Vec3 v = Quat::Inverse(camera.rotation) * (world - camera.position);
    const Vec2 half = HalfExtent(camera, s);
    float x = v.x / half.x, y = v.y / half.y;
    if (!camera.orthographic) {
        // A point exactly in the camera plane has no projection; keep it finite and far out.
        const float z = std::fabs(v.z) > 1e-7f ? v.z : (v.z < 0.0f ? -1e-7f : 1e-7f);
        x /= z;
        y /= z;
    }
    // Maps -1..1 to 0..1. Depth is the unmodified v.z: behind the camera the division mirrors x
    // and y, and the negative depth is how a caller can tell.
    return {0.5f * (x + 1.0f), 0.5f * (y + 1.0f), v.z};
}

Vec3 ViewportToScreenPoint(const CameraParams& camera, Vec3 viewport) {
    const Rect& r = camera.pixelRect;
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 ScreenToViewportPoint(const CameraParams& camera, Vec3 screen) {
    const Rect& r = camera.pixelRect;
    const float w = r.width != 0.0f ? r.width : 1.0f;
    const float h = r.height != 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vec3 WorldToScreenPoint(const CameraParams& camera, Vec3 world) {
    return ViewportToScreenPoint(camera, WorldToViewportPoint(camera, world));
}

Vec3 ViewportToWorldPoint(const CameraParams& camera, Vec3 viewport) {
    const SafeParams s = Sanitise(camera);
    const Vec2 half = HalfExtent(camera, s);
    // Undoes the perspective divide. With a 90 degree view and aspect 1, viewport (1, 0.5, 10)
    // becomes (10, 0, 10) in view space.
    const float scale = camera.orthographic ? 1.0f : viewport.z;
    const Vec3 v((viewport.x * 2.0f - 1.0f) * half.x * scale,
                 (viewport.y * 2.0f - 1.0f) * half.y * scale, viewport.z);
    return camera.position + camera.rotation * v;
}

Vec3 ScreenToWorldPoint(const CameraParams& camera, Vec3 screen) {
    return ViewportToWorldPoint(camera, ScreenToViewportPoint(camera, screen));
}

Ray ViewportPointToRay(const CameraParams& camera, Vec3 viewport) {
    const SafeParams s = Sanitise(camera);
    const Vec3 onNear = ViewportToWorldPoint(camera, Vec3(viewport.x, viewport.y, s.nearClip));
    if (camera.orthographic) return Ray(onNear, camera.rotation * Vec3::Forward());
    // The near distance is positive here, so the direction points forward; a distance of zero
    // would leave no direction.
    return Ray(onNear, onNear - camera.position);
}

Ray ScreenPointToRay(const CameraParams& camera, Vec3 screen) {
    return ViewportPointToRay(camera, ScreenToViewportPoint(camera, screen));
}

FrustumPlanes CalculateFrustumPlanes(const Mat4& m) {
    const Vec4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. So w + x >= 0
    // is the left plane and w - x >= 0 the right one, each a sum or difference of matrix rows.
    const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        const Vec3 n(raw[i].x, raw[i].y, raw[i].z);
        const float len = n.Magnitude();
        // Dividing the distance by the same length keeps the plane in place. A row without a
        // direction becomes a plane so far off that it rejects no ordinary box.
        planes[static_cast<size_t>(i)] =
            len > 0.0f ? Plane(n / len, raw[i].w / len) : Plane(Vec3::Up(), 1e30f);
    }
    return planes;
}

bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The box corner furthest along the plane normal decides.
        const Vec3 e = b.extents;
        // For normal (1, 0, 0) and distance 0, a box centred at x = -1 passes with extent 2 (-1 +
        // 2 = 1) and fails with extent 0.5 (-0.5).
        const float reach =
            std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
        if (p.GetDistanceToPoint(b.center) + reach < 0.0f) return false;
    }
    return true;
}

Bounds TransformBounds(const Mat4& m, const Bounds& local) {
    // Centre moves as a point; the extents grow by the absolute value of the basis.
    const Vec3 c = m.MultiplyPoint3x4(local.center);
    const Vec3 e = local.extents;
    Vec3 ext;
    // Absolute values stop opposite signs from cancelling. A quarter turn about Z takes extents
    // (2, 1, 0) to (1, 2, 0).
    for (int row = 0; row < 3; ++row)
        ext[row] =
            std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    Bounds out;
    out.center = c;
    out.extents = ext;
    return out;
}

}  // namespace engine

#pragma once
// Camera maths without any graphics API, shared by the Camera component, the visibility pass
// and the GL backend.
//
// Conventions:
//   - view space is left-handed like the world; the camera looks down +Z, +Y up;
//   - projections map view space to OpenGL clip space (see Mat4::Perspective / Ortho);
//   - viewport coordinates run 0..1 from the bottom-left corner of the camera's rect;
//   - screen coordinates are pixels from the bottom-left corner of the screen;
//   - the z of a viewport or screen point is the depth in front of the camera (along its
//     forward axis, in world units); negative means behind.
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

struct CameraParams {
    Vec3 position;
    Quat rotation = Quat::Identity();
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    // The camera's area of the screen in pixels (origin bottom-left). Its aspect is the
    // projection's aspect.
    Rect pixelRect = Rect(0.0f, 0.0f, 1280.0f, 720.0f);

    float aspect() const;
};

// Plane through the points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
    Vec3 normal = Vec3::Up();
    float distance = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(Vec3 n, float d) : normal(n), distance(d) {}
    // Positive on the side the normal points to.
    constexpr float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
};

// Left, right, bottom, top, near, far; normals point into the frustum.
using FrustumPlanes = std::array<Plane, 6>;

// World-to-view matrix of a camera at `position` with `rotation`.
Mat4 CameraViewMatrix(Vec3 position, Quat rotation);
// View-to-clip matrix (perspective or orthographic). Bad values (near >= far, near <= 0 for a
// perspective camera, fov outside (0, 180), zero size or aspect) are clamped to something
// drawable.
Mat4 CameraProjectionMatrix(const CameraParams& camera);
inline Mat4 CameraViewProjection(const CameraParams& camera) {
    return CameraProjectionMatrix(camera) * CameraViewMatrix(camera.position, camera.rotation);
}

Vec3 WorldToViewportPoint(const CameraParams& camera, Vec3 world);
Vec3 WorldToScreenPoint(const CameraParams& camera, Vec3 world);
Vec3 ViewportToWorldPoint(const CameraParams& camera, Vec3 viewport);
Vec3 ScreenToWorldPoint(const CameraParams& camera, Vec3 screen);
Vec3 ViewportToScreenPoint(const CameraParams& camera, Vec3 viewport);
Vec3 ScreenToViewportPoint(const CameraParams& camera, Vec3 screen);
// Rays start on the near plane; a perspective ray points away from the camera position
// through the point, an orthographic one along the camera's forward axis. z is ignored.
Ray ViewportPointToRay(const CameraParams& camera, Vec3 viewport);
Ray ScreenPointToRay(const CameraParams& camera, Vec3 screen);

// Frustum planes of a world-to-clip matrix (OpenGL clip space).
FrustumPlanes CalculateFrustumPlanes(const Mat4& viewProjection);
inline FrustumPlanes CalculateFrustumPlanes(const CameraParams& camera) {
    return CalculateFrustumPlanes(CameraViewProjection(camera));
}
// True when the box is inside or crosses every plane (a conservative test: a box near a
// frustum corner may pass while being just outside).
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);

// Axis-aligned box around a transformed box (all eight corners).
Bounds TransformBounds(const Mat4& matrix, const Bounds& local);

}  // namespace engine

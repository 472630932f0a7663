#pragma once
// Camera: a view of the scene. Its pose is its transform (looking down its forward axis);
// `rect` is its part of the screen in viewport units (0..1 from the bottom-left corner) and its
// pixel size follows RenderSurface, so screen conversions work the same headless.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec4.h"
#include "engine/render/data/CameraMath.h"
#include "engine/render/data/RenderEnums.h"

namespace engine {

class Camera final : public Behaviour {
    ENGINE_TYPE(Camera, Behaviour)

    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Rect rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    float depth = 0.0f;  // cameras draw from low to high depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    LayerMask cullingMask = LayerMask::Everything();
    // Off: this camera draws without the post-processing look, whatever the volumes say.
    bool postProcessing = true;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    CameraParams params() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    // Designer field form of `rect`: [x, y, width, height].
    Vec4 rectValues() const { return {rect.x, rect.y, rect.width, rect.height}; }
    void SetRectValues(Vec4 v) { rect = Rect(v.x, v.y, v.z, v.w); }
};

}  // namespace engine

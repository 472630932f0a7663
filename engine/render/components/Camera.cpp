/*
 * Turns a camera's fields, its transform and the current screen size into matrices, rays and point
 * conversions. Each query gathers a fresh CameraParams through params() and hands it to the free
 * camera math functions, so a changed field, pose or screen size takes effect on the next call and
 * nothing has to be invalidated. Enabling and disabling maintain the shared list in RenderWorld
 * that main() and allCameras() read.
 */
#include "engine/render/components/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderView.h"
#include "engine/render/components/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(Camera)

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Property("rect", &Camera::rectValues, &Camera::SetRectValues)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("postProcessing", &Camera::postProcessing);
}

Camera::Camera() = default;
// Also removes the camera here, so the shared list keeps no pointer to it if it is destroyed while
// still enabled.
Camera::~Camera() {
    RenderWorld::Remove(RenderWorld::cameras(), this);
}

void Camera::OnEnable() {
    RenderWorld::Add(RenderWorld::cameras(), this);
}
void Camera::OnDisable() {
    RenderWorld::Remove(RenderWorld::cameras(), this);
}

Camera* Camera::main() {
    // The list is in enabling order, so with several tagged cameras the one enabled first wins.
    for (Camera* c : RenderWorld::cameras())
        if (c->IsAlive() && c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return RenderWorld::cameras();
}

Rect Camera::pixelRect() const {
    // The viewport rect is clipped to the screen, like the screen the GL side draws into.
    const float w = static_cast<float>(RenderSurface::width());
    const float h = static_cast<float>(RenderSurface::height());
    // Both edges are clamped, not the size: x = -0.25 with width 0.5 covers 0 to 0.25 of the
    // screen, which is 0 to 320 pixels at a width of 1280.
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    // A negative width or height would put the far edge before the near one; the max turns that
    // into an empty rect.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x1, x0) * w, std::max(y1, y0) * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    return params().aspect();
}

CameraParams Camera::params() const {
    CameraParams p;
    // Without a transform the pose keeps the defaults of CameraParams.
    if (const Transform* t = transform()) {
        p.position = t->position();
        p.rotation = t->rotation();
    }
    p.fieldOfView = fieldOfView;
    p.nearClipPlane = nearClipPlane;
    p.farClipPlane = farClipPlane;
    p.orthographic = orthographic;
    p.orthographicSize = orthographicSize;
    p.pixelRect = pixelRect();
    return p;
}

Mat4 Camera::worldToCameraMatrix() const {
    const CameraParams p = params();
    return CameraViewMatrix(p.position, p.rotation);
}
Mat4 Camera::projectionMatrix() const {
    return CameraProjectionMatrix(params());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    // The engine:: prefix is needed here and in the conversions below: the member of the same name
    // hides the free function.
    return engine::WorldToScreenPoint(params(), world);
}
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return engine::WorldToViewportPoint(params(), world);
}
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return engine::ViewportToWorldPoint(params(), viewport);
}
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return engine::ScreenToWorldPoint(params(), screen);
}
Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return engine::ScreenToViewportPoint(params(), screen);
}
Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return engine::ViewportToScreenPoint(params(), viewport);
}
Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return engine::ScreenPointToRay(params(), screen);
}
Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    return engine::ViewportPointToRay(params(), viewport);
}

}  // namespace engine

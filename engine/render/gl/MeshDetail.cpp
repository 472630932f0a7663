/*
 * Converts an allowed error in pixels into mesh units: it grows with distance and shrinks with
 * lodScale and the renderer's largest scale.
 */
#include "engine/render/gl/MeshDetail.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderView.h"
#include "engine/render/gl/CameraFrame.h"
#include "engine/render/gl/ShadowPass.h"

namespace engine {

float DetailTolerance(const CameraFrame& frame, const ViewRenderer& r, float pixels) {
    if (!frame.options.simplifiedMeshes || !(frame.lodScale > 0.0f)) return 0.0f;
    float depth = 1.0f;
    if (!frame.orthographic) {
        const float nearClip = frame.camera ? frame.camera->nearClipPlane : 0.1f;
        // The near plane is the floor, so a camera touching the bounds does not force the
        // tolerance to 0.
        depth = std::max(std::sqrt(r.worldBounds.SqrDistance(frame.position)), nearClip);
    }
    return pixels * depth / frame.lodScale / MaxScale(r.localToWorld);
}

}  // namespace engine

#pragma once
// Placement of the directional light's shadow map: an orthographic box around the part of the
// camera's view that gets shadows (up to the shadow distance), pulled back towards the light so
// every caster that can throw a shadow into it is inside. The box is a sphere's bounding square
// moved in whole shadow-map texels, so shadow edges do not crawl while the camera turns or
// moves. No GL here.
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

struct ViewCamera;

struct ShadowFit {
    Mat4 viewProjection;          // world -> light clip space
    float radius = 0.0f;          // half the side of the box, metres
    float texelSize = 0.0f;       // metres per shadow-map texel
    float shadowDistance = 0.0f;  // how far from the camera shadows reach
    float depthRange = 1.0f;      // metres from the map's near plane to its far plane
};

ShadowFit FitDirectionalShadow(const ViewCamera& camera, Vec3 lightDirection, float shadowDistance,
                               int resolution, std::span<const Bounds> casters);

}  // namespace engine

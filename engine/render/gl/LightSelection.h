#pragma once
// Which lights shade a surface. The brightest directional light is the main light (it alone
// casts the shadow map); every other light that reaches a renderer's bounds competes for the
// few per-draw light slots, strongest contribution first. No GL here.
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"

namespace engine {

struct ViewLight;

// Index of the brightest directional light, or -1 when there is none.
int FindMainLight(std::span<const ViewLight> lights);

// Writes up to `maxCount` indices into `out`, strongest first, of the lights other than
// `mainLight` that reach `bounds` and include `layer` in their culling mask. Returns the count.
int SelectLights(std::span<const ViewLight> lights, int mainLight, const Bounds& bounds, int layer,
                 int* out, int maxCount);

// The world box a point or spot light can reach; false for lights without a range.
bool LightBox(const ViewLight& light, Bounds& out);

// The pixels of `viewport` (x, y, width, height) that the world box `box` covers, as x, y,
// width, height in `out`. False when that cannot be bounded (part of it behind the camera).
bool ScreenRect(const Bounds& box, const Mat4& viewProjection, const int viewport[4], int out[4]);

}  // namespace engine

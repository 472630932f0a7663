#pragma once
// Which lights shade a surface. The brightest directional light is the main light (it alone
// casts the shadow map); every other light that reaches a renderer's bounds competes for the
// few per-draw light slots, strongest contribution first. No GL here.
#include <span>

#include "engine/math/Bounds.h"

namespace engine {

struct ViewLight;

// Index of the brightest directional light, or -1 when there is none.
int FindMainLight(std::span<const ViewLight> lights);

// Writes up to `maxCount` indices into `out`, strongest first, of the lights other than
// `mainLight` that reach `bounds` and include `layer` in their culling mask. Returns the count.
int SelectLights(std::span<const ViewLight> lights, int mainLight, const Bounds& bounds, int layer,
                 int* out, int maxCount);

}  // namespace engine

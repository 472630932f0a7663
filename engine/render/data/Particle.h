#pragma once
// Live particle and trail point records, simulated headless by the render module and drawn by
// the GL backend.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Particle {
    // In the system's simulation space: world, or the emitter's local space.
    Vec3 position;
    Vec3 velocity;
    Color startColor = Color::White();
    Color color = Color::White();  // current (start colour faded by age)
    float startSize = 1.0f;
    float size = 1.0f;  // current
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float rotation = 0.0f;  // degrees about the view axis
    uint32_t randomSeed = 0;

    // 0 when born, 1 when it dies.
    float age01() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

struct TrailPoint {
    Vec3 position;      // world space
    float time = 0.0f;  // game time when it was recorded
};

}  // namespace engine

#pragma once
// Small enums and flags shared by the physics components and queries.
#include "engine/core/EnumNames.h"

namespace engine {

// How AddForce and friends interpret their vector.
enum class ForceMode {
    Force,           // newtons, applied over the step (mass matters)
    Acceleration,    // m/s^2, applied over the step (mass ignored)
    Impulse,         // N*s, applied at once (mass matters)
    VelocityChange,  // m/s, applied at once (mass ignored)
};

// What the transform of a moving body shows between two physics steps.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};

// Frozen axes of a body, in world space.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RigidbodyInterpolation, "None", "Interpolate", "Extrapolate")
ENGINE_ENUM_NAMES(engine::CollisionDetectionMode, "Discrete", "Continuous", "ContinuousDynamic",
                  "ContinuousSpeculative")
ENGINE_ENUM_NUMBERS(engine::RigidbodyConstraints)

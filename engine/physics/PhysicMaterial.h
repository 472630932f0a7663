#pragma once
// PhysicMaterial: surface friction and bounciness of a collider, shared as a data asset
// (content/assets/<name>.json {"type": "PhysicMaterial", "dynamicFriction": 0.6, ...}).
#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"

namespace engine {

// How the values of the two touching colliders combine. When they differ the higher one in
// this order wins: Average < Minimum < Multiply < Maximum.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class PhysicMaterial final : public Asset {
    ENGINE_TYPE(PhysicMaterial, Asset)
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // Out-of-range values (negative friction, bounciness outside 0..1, NaN) are logged and
    // clamped once loaded.
    void OnLoaded() override;

    // The combined value of a and b under the stronger of the two modes.
    static float Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PhysicMaterialCombine, "Average", "Minimum", "Multiply", "Maximum")

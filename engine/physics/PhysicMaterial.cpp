/*
 * Checks a surface material's values after loading and works out the single friction or bounce
 * value for two touching surfaces.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

void PhysicMaterial::Reflect(TypeBuilder<PhysicMaterial>& t) {
    t.Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
        .Field("staticFriction", &PhysicMaterial::staticFriction)
        .Field("bounciness", &PhysicMaterial::bounciness)
        .Field("frictionCombine", &PhysicMaterial::frictionCombine)
        .Field("bounceCombine", &PhysicMaterial::bounceCombine);
}
ENGINE_REGISTER(PhysicMaterial)

void PhysicMaterial::OnLoaded() {
    auto fix = [this](float& v, float lo, float hi, const char* what) {
        // Comparisons with NaN are false, and isfinite also stops infinities. Finite values go to
        // the nearer bound, so bounciness 1.5 becomes 1, but NaN and either infinity become the
        // lower bound, 0.
        if (std::isfinite(v) && v >= lo && v <= hi) return;
        float fixed = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
        Log::Error("PhysicMaterial '{}': {} {} is outside {}..{}; using {}", name, what, v, lo, hi,
                   fixed);
        v = fixed;
    };
    fix(dynamicFriction, 0.0f, 1e6f, "dynamicFriction");
    fix(staticFriction, 0.0f, 1e6f, "staticFriction");
    fix(bounciness, 0.0f, 1.0f, "bounciness");
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ma, float b,
                              PhysicMaterialCombine mb) {
    // Compares the modes by declaration order, so reordering the enum changes results. With 0.6
    // Average against 0.2 Multiply, Multiply wins and gives 0.12, whichever surface comes first.
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Average:
            return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return 0.5f * (a + b);
}

}  // namespace engine

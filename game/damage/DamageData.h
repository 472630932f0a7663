#pragma once
// DamageData: one impact waiting in a vehicle's damage queue, and the argument of its
// OnDamageAction. GizmoData: what the debug drawing keeps of the last impacts.
#include "engine/math/Vec3.h"

namespace Vexa {

struct DamageData {
    engine::Vec3 DamagePoint;       // world contact point
    engine::Vec3 DamageForce;       // world force vector, as queued (not clamped)
    engine::Vec3 SurfaceNormal;     // world contact normal
    float MassFactor = 1.0f;        // below 1 when the other body is much lighter
    float DamageMultiplier = 1.0f;  // 1 / contacts taken from the collision
};

struct GizmoData {
    engine::Vec3 ContactPoint;
    engine::Vec3 Normal;
    engine::Vec3 Force;
};

}  // namespace Vexa

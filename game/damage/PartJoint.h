#pragma once
// PartJoint: one way a loose body part may hang on the car (a hinge set-up).
#include "engine/math/Vec3.h"

namespace engine {
template <class S>
class RecordBuilder;
}

namespace Vexa {

struct PartJoint {
    engine::Vec3 hingeAnchor;  // part's local space
    engine::Vec3 hingeAxis;    // part's local space
    bool useLimits = false;
    float minLimit = 0.0f;
    float maxLimit = 0.0f;
    float bounciness = 0.0f;
    bool useSpring = false;
    float springTargetPosition = 0.0f;
    float springForce = 0.0f;
    float springDamper = 0.0f;
    bool UseDetachSpeed = false;
    float springTargetPositionMaxSpeed = 0.0f;
    float springForceMaxSpeed = 0.0f;
    float maxDetachSpeed = 0.0f;
    int carDirection = 0;
    float DetachTime = 0.0f;

    static void Reflect(engine::RecordBuilder<PartJoint>& r);
};

}  // namespace Vexa

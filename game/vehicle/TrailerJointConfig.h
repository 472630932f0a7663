/*
 * Plain settings with ready defaults: a motion mode for each linear and angular axis, the angular
 * limits and two strength values, plus a Reflect hook that takes a record builder.
 */
#pragma once
// TrailerJointConfig: the settings of a trailer's hitch joint.
#include "engine/math/Vec3.h"
#include "engine/physics/ConfigurableJoint.h"

namespace engine {
template <class S>
class RecordBuilder;
}

namespace Vexa {

struct TrailerJointConfig {
    engine::Vec3 Axis{0.0f, 1.0f, 0.0f};
    engine::ConfigurableJointMotion XMotion = engine::ConfigurableJointMotion::Locked;
    engine::ConfigurableJointMotion YMotion = engine::ConfigurableJointMotion::Limited;
    engine::ConfigurableJointMotion ZMotion = engine::ConfigurableJointMotion::Locked;
    engine::ConfigurableJointMotion AngularXMotion = engine::ConfigurableJointMotion::Limited;
    engine::ConfigurableJointMotion AngularYMotion = engine::ConfigurableJointMotion::Limited;
    engine::ConfigurableJointMotion AngularZMotion = engine::ConfigurableJointMotion::Limited;
    // Angular X has separate low and high limits, here 100 degrees to either side, while Y and Z
    // have one number each.
    float HighAngularXLimit = 100.0f;
    float LowAngularXLimit = -100.0f;
    float AngularYLimit = 20.0f;
    float AngularZLimit = 13.0f;
    float BrakeForce = 5000000.0f;
    float BreakTorque = 5000000.0f;

    static void Reflect(engine::RecordBuilder<TrailerJointConfig>& r);
};

}  // namespace Vexa

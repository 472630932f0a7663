#pragma once
// Character (ragdoll) joint: twist about `axis` between the low and high limits, swing about
// `swingAxis` and about the third axis within +-swing1Limit / +-swing2Limit. Positions locked.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint final : public Joint {
    ENGINE_TYPE(CharacterJoint, Joint)
    Vec3 swingAxis = Vec3::Up();
    SoftJointLimit lowTwistLimit{-20.0f, 0.0f};
    SoftJointLimit highTwistLimit{70.0f, 0.0f};
    SoftJointLimit swing1Limit{40.0f, 0.0f};  // about swingAxis; at most 90
    SoftJointLimit swing2Limit{40.0f, 0.0f};  // about axis x swingAxis

protected:
    void ConfigureAxes(phys::JointAxes& axes) const override;
    Vec3 SecondaryAxis() const override { return swingAxis; }
};

}  // namespace engine

#pragma once
// Configurable joint: each of the six axes of the joint frame (X = axis, Y = secondaryAxis,
// Z = their cross product) is locked, limited or free.
#include "engine/core/EnumNames.h"
#include "engine/physics/Joint.h"

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };

class ConfigurableJoint final : public Joint {
    ENGINE_TYPE(ConfigurableJoint, Joint)
    Vec3 secondaryAxis = Vec3::Up();
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;  // metres from the anchor along each limited axis
    SoftJointLimitSpring linearLimitSpring;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimitSpring angularXLimitSpring;
    SoftJointLimit angularYLimit;  // +-, at most 90
    SoftJointLimit angularZLimit;  // +-
    SoftJointLimitSpring angularYZLimitSpring;
    // Axes and connected anchor in world space instead of the bodies' local spaces.
    bool configuredInWorldSpace = false;

protected:
    void ConfigureAxes(phys::JointAxes& axes) const override;
    Vec3 SecondaryAxis() const override { return secondaryAxis; }
    bool FramesInWorldSpace() const override { return configuredInWorldSpace; }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ConfigurableJointMotion, "Locked", "Limited", "Free")

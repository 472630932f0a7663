#pragma once
// Hinge: the bodies turn about `axis` through `anchor` only.
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint final : public Joint {
    ENGINE_TYPE(HingeJoint, Joint)
    bool useLimits = false;
    JointLimits limits;  // degrees from the starting angle, within -180..180
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;

    // Degrees this body turned about the axis relative to the connected body since the joint
    // was made (positive by the engine's rotation convention about `axis`).
    float angle() const { return CurrentAngle(3); }
    // Degrees per second about the axis.
    float velocity() const;

protected:
    void ConfigureAxes(phys::JointAxes& axes) const override;
    Vec3 SecondaryAxis() const override;
};

}  // namespace engine

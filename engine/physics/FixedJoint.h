#pragma once
// Fixed: holds the bodies together in their current relative pose.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint final : public Joint {
    ENGINE_TYPE(FixedJoint, Joint)

protected:
    void ConfigureAxes(phys::JointAxes& axes) const override;
};

}  // namespace engine

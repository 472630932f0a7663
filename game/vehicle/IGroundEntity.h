#pragma once
// IGroundEntity: a component on a drivable object that answers the surface at a world point.
#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"

namespace Vexa {

struct GroundConfig;

class IGroundEntity : public engine::Behaviour {
    ENGINE_TYPE(IGroundEntity, engine::Behaviour)
    // May be null when the scene's surface records lack the answer.
    virtual const GroundConfig* GetGroundConfig(const engine::Vec3& position) = 0;
};

}  // namespace Vexa

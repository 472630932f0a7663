#pragma once
// LookAtTransform: turns its object (a driver's head, a mirror) towards a target after each
// frame's updates, with an offset added to the direction and a rotation applied after.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class Transform;
}

class LookAtTransform : public engine::Behaviour {
    ENGINE_TYPE(LookAtTransform, engine::Behaviour)

    engine::Ref<engine::Transform> TargetTransform;
    engine::Vec3 LocalPositionOffset;
    engine::Vec3 RotationOffset;                     // Euler degrees
    engine::Ref<engine::Transform> ParentTransform;  // editor field, not read

    void LateUpdate() override;
};

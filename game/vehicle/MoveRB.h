#pragma once
// MoveRB: moves the rigid body on its object back and forth between two points at a steady
// speed (moving platforms, gates). The points are in the parent's space when the object has a
// parent, else in the world; the body should be kinematic.
#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"

namespace engine {
class Rigidbody;
}

namespace Vexa {

class MoveRB : public engine::Behaviour {
    ENGINE_TYPE(MoveRB, engine::Behaviour)

    engine::Vec3 StartPosition;
    engine::Vec3 EndPosition;
    float Speed = 10.0f;             // units per second
    bool UseRBMovePosition = false;  // a kinematic move instead of setting the position

    engine::Vec3 GlobalStartPosition;
    engine::Vec3 GlobalEndPosition;
    engine::Vec3 TargetPosition;
    engine::Ref<engine::Rigidbody> RB;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Vexa

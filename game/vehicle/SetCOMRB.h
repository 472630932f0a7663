#pragma once
// SetCOMRB: puts the centre of mass of the rigid body on the same object at ComPos (local),
// e.g. low in a bollard so it rocks back up when hit.
#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"

namespace Vexa {

class SetCOMRB : public engine::Behaviour {
    ENGINE_TYPE(SetCOMRB, engine::Behaviour)

    engine::Vec3 ComPos;

    void Start() override;
};

}  // namespace Vexa

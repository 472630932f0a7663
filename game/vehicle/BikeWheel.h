#pragma once
// BikeWheel: the wheel of a two-wheeler. Its model only spins: it does not follow the
// suspension, steer or tilt, and it moves with damage together with the wheel.
#include "game/vehicle/Wheel.h"

namespace Vexa {

class BikeWheel : public Wheel {
    ENGINE_TYPE(BikeWheel, Vexa::Wheel)

    engine::Vec3 StartLocalPos;  // WheelView's local position on the first frame

    void Start() override;
    void LateUpdate() override;
    void RestoreObject() override;
    void MoveObject(const engine::Vec3& damageVelocity) override;
};

}  // namespace Vexa

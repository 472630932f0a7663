#pragma once
// DashboardInsideCar: a damageable dashboard whose needles show the car's speed and engine
// revolutions until it dies; a dead dashboard's needles stay where they are.
#include "game/damage/DamageableObject.h"

namespace Vexa {

class CarController;

class DashboardInsideCar : public DamageableObject {
    ENGINE_TYPE(DashboardInsideCar, Vexa::DamageableObject)

    engine::Ref<engine::Transform> SpeedArrow;
    float MaxSpeed = 280.0f;
    float MinSpeedAngle = 30.0f;
    float MaxSpeedAngle = 240.0f;
    engine::Ref<engine::Transform> RPMArrow;
    float MinRPMAngle = 30.0f;
    float MaxRPMAngle = 240.0f;

    // Needle angle for `value` on a dial that reaches `maxAngle` at `maxValue`.
    static float NeedleAngle(float value, float maxValue, float minAngle, float maxAngle);

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Ref<CarController> Car;
};

}  // namespace Vexa

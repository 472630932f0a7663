/*
 * Turns the two dashboard needles every frame to match the car above it in the hierarchy. Start
 * looks up the car, and without one the whole object is destroyed; Update maps both readings onto
 * their dials through NeedleAngle; OnDisable puts the needles back on their lower stops. The speed
 * scale is this dashboard's own MaxSpeed, while revolutions are measured against the car's MaxRPM.
 */
#include "game/damage/DashboardInsideCar.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/vehicle/CarController.h"

namespace Vexa {

using engine::Quat;
using engine::Vec3;

void DashboardInsideCar::Reflect(engine::TypeBuilder<DashboardInsideCar>& t) {
    t.Field("SpeedArrow", &DashboardInsideCar::SpeedArrow)
        .Field("MaxSpeed", &DashboardInsideCar::MaxSpeed)
        .Field("MinSpeedAngle", &DashboardInsideCar::MinSpeedAngle)
        .Field("MaxSpeedAngle", &DashboardInsideCar::MaxSpeedAngle)
        .Field("RPMArrow", &DashboardInsideCar::RPMArrow)
        .Field("MinRPMAngle", &DashboardInsideCar::MinRPMAngle)
        .Field("MaxRPMAngle", &DashboardInsideCar::MaxRPMAngle);
}

float DashboardInsideCar::NeedleAngle(float value, float maxValue, float minAngle, float maxAngle) {
    // Readings beyond the scale stop at its ends, and a zero maxValue gives minAngle instead of a
    // division by zero. With 140 of 280 on a 30 to 240 dial, t is 0.5 and the angle 135.
    const float t = maxValue == 0.0f ? 0.0f : engine::Mathf::Clamp01(value / maxValue);
    return minAngle + (maxAngle - minAngle) * t;
}

void DashboardInsideCar::Start() {
    Car = GetComponentInParent<CarController>(true);
    if (!Car) {
        engine::Log::Error("Car in parent not found");
        engine::Object::Destroy(gameObject());
    }
}

void DashboardInsideCar::Update() {
    if (IsDead() || !Car) return;
    if (SpeedArrow)
        SpeedArrow->SetLocalRotation(Quat::AngleAxis(
            NeedleAngle(Car->CurrentSpeed(), MaxSpeed, MinSpeedAngle, MaxSpeedAngle),
            Vec3::Forward()));
    if (RPMArrow)
        RPMArrow->SetLocalRotation(
            Quat::AngleAxis(NeedleAngle(Car->EngineRPM(), Car->MaxRPM(), MinRPMAngle, MaxRPMAngle),
                            Vec3::Forward()));
}

// There is no IsDead check here, so disabling resets the needles of a dead dashboard too.
void DashboardInsideCar::OnDisable() {
    if (SpeedArrow) SpeedArrow->SetLocalRotation(Quat::AngleAxis(MinSpeedAngle, Vec3::Forward()));
    if (RPMArrow) RPMArrow->SetLocalRotation(Quat::AngleAxis(MinRPMAngle, Vec3::Forward()));
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::DashboardInsideCar)

/*
 * Spins WheelView about its right axis each frame and shifts it by the damage velocity, while
 * Start keeps the position that RestoreObject puts back.
 */
#include "game/vehicle/BikeWheel.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

void BikeWheel::Reflect(engine::TypeBuilder<BikeWheel>&) {}

void BikeWheel::Start() {
    if (WheelView) StartLocalPos = WheelView->localPosition();
}

void BikeWheel::LateUpdate() {
    // While the vehicle is not visible the work is skipped and the angle stands still.
    if (!Vehicle() || !Vehicle()->VehicleIsVisible() || !WheelView) return;
    ReadPose();
    CurrentRotateAngle += RPM() * engine::Time::deltaTime() * 6.28f;
    WheelView->SetLocalRotation(engine::Quat::AngleAxis(CurrentRotateAngle, engine::Vec3::Right()));
}

void BikeWheel::RestoreObject() {
    Wheel::RestoreObject();
    if (WheelView) WheelView->SetLocalPosition(StartLocalPos);
}

void BikeWheel::MoveObject(const engine::Vec3& damageVelocity) {
    // The call goes to MoveableDO, not Wheel; the view is then moved here by the same vector.
    MoveableDO::MoveObject(damageVelocity);
    if (WheelView) WheelView->SetLocalPosition(WheelView->localPosition() + damageVelocity);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::BikeWheel)

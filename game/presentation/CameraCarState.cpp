/*
 * Copies the followed car's motion, ground contact and view anchor into a plain struct. Read
 * starts from the struct's defaults, so optional parts the car lacks keep them.
 */
#include "game/presentation/CameraCarState.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/TrailerController.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

// A car of size 5 towing a trailer of size 8 gives 13.
float CameraCarState::TargetSize(const CarController& car) {
    float size = car.Size();
    if (const TrailerController* trailer = car.ConnectedTrailer()) size += trailer->Size();
    return size;
}

CameraCarState CameraCarState::Read(const CarController& car) {
    CameraCarState s;
    s.speed = car.CurrentSpeed();
    if (const engine::Rigidbody* rb = car.RB()) s.velocity = rb->velocity();
    // Dropping y keeps falls and jumps out: (3, -10, 4) gives 25.
    const engine::Vec3 flat(s.velocity.x, 0.0f, s.velocity.z);
    s.horizontalSqrSpeed = flat.SqrMagnitude();
    s.forward = car.transform()->forward();
    s.grounded = car.VehicleIsGrounded();
    s.reverse = car.CurrentGear() < 0;
    s.velocityAngle = car.VelocityAngle();

    engine::Vec3 normalSum = engine::Vec3::Zero();
    int grounded = 0;
    for (const auto& ref : car.Wheels) {
        const Wheel* wheel = ref.Get();
        // Empty wheel slots and airborne wheels do not count towards the mean.
        if (!wheel || !wheel->IsGrounded()) continue;
        normalSum += wheel->GetHit().normal;
        ++grounded;
    }
    // The mean is not renormalised, so wheels on differently tilted ground give a length below 1.
    s.meanGroundNormal =
        grounded > 0 ? normalSum / static_cast<float>(grounded) : engine::Vec3::Up();

    s.inBoost = car.InBoost();
    s.currentAcceleration = car.CurrentAcceleration();
    // Without an anchor a first-person view looks along the car.
    s.firstPersonRotation = car.transform()->rotation();
    if (const engine::Transform* fp = car.FirstPersonCameraPos.Get()) {
        s.hasFirstPersonPos = true;
        s.firstPersonRotation = fp->rotation();
        // The side is judged by the anchor's local x, so the car's heading does not matter.
        s.driverOnRight = fp->localPosition().x > 0.0f;
    }
    s.targetSize = TargetSize(car);
    return s;
}

}  // namespace Vexa

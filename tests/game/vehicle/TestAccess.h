#pragma once
// Puts a car or a wheel into states that otherwise take a drive to reach.
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

class CarControllerTestAccess {
public:
    static void SetRPM(CarController& c, float rpm) { c.engineRPM_ = rpm; }
    static void SetGear(CarController& c, int gear) { c.currentGear_ = gear; }
    static void SetChangeGearTimer(CarController& c, float t) { c.changeGearTimer_ = t; }
    static void SetPedals(CarController& c, float acceleration, float brake) {
        c.currentAcceleration_ = acceleration;
        c.currentBrake_ = brake;
    }
};

class WheelTestAccess {
public:
    static void SetForwardSlipNormalized(Wheel& w, float s) { w.forwardSlipNormalized_ = s; }
};

}  // namespace Vexa

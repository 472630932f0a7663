/*
 * Steers the car from the tilt of the device, while pedals, handbrake and boost come from buttons
 * bound once in Init. On each update the tilt becomes a target, HorizontalAxis moves toward it,
 * and the result is written to the shared input record. The sensor is switched on and off with the
 * component and with the application's focus.
 */
#include "game/controls/AccelerometerControls.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/ExecutionOrder.h"
#include "game/controls/ButtonCustom.h"
#include "game/controls/TouchSteering.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/InputHelper.h"

namespace Vexa::UI {

void AccelerometerControls::Reflect(engine::TypeBuilder<AccelerometerControls>& t) {
    t.Field("DeadZone", &AccelerometerControls::DeadZone)
        .Field("MaxAngle", &AccelerometerControls::MaxAngle)
        .Field("AccelerometerLerpSpeed", &AccelerometerControls::AccelerometerLerpSpeed)
        .Field("AccelerationBtn", &AccelerometerControls::AccelerationBtn)
        .Field("BrakeReverseBtn", &AccelerometerControls::BrakeReverseBtn)
        .Field("HandBrakeBtn", &AccelerometerControls::HandBrakeBtn)
        .Field("BoostBtn", &AccelerometerControls::BoostBtn)
        .ExecutionOrder(order::kTouchControls);
}

void AccelerometerControls::Init(CarControllerInput* userInput) {
    BaseControls::Init(userInput);
    BindPedals(AccelerationBtn.Get(), BrakeReverseBtn.Get(), HandBrakeBtn.Get(), BoostBtn.Get());
}

void AccelerometerControls::Update() {
    CarControllerInput* input = UserInput();
    if (!input) return;
    const CarController* car = Car();
    // The car is tested first, so a null car makes slide false; the conditional below then never
    // reads an angle through a null pointer.
    const bool slide = car && !car->InHandBrake() &&
                       TouchSteering::SlideApplies(true, car->CurrentSpeed(), car->VelocityAngle());
    const float target =
        TouchSteering::TiltTarget(InputHelper::GetAccelerometerData().x, DeadZone, MaxAngle, slide,
                                  slide ? car->VelocityAngle() : 0.0f);
    // The clamp keeps a step from overshooting the target. At the default 500 per second a 0.016 s
    // frame gives 8, cut to 1, so the axis lands on the target at once; a rate of 10 would give
    // 0.16 and visible smoothing.
    const float blend = std::clamp(engine::Time::deltaTime() * AccelerometerLerpSpeed, 0.0f, 1.0f);
    HorizontalAxis += (target - HorizontalAxis) * blend;
    input->TargetHorizontal = HorizontalAxis;
}

void AccelerometerControls::OnEnable() {
    InputHelper::EnableAccelerometer();
}

void AccelerometerControls::OnDisable() {
    InputHelper::DisableAccelerometer();
}

void AccelerometerControls::OnApplicationFocus(bool focused) {
    if (focused)
        InputHelper::EnableAccelerometer();
    else
        InputHelper::DisableAccelerometer();
}

}  // namespace Vexa::UI

ENGINE_REGISTER(Vexa::UI::AccelerometerControls)

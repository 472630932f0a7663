/*
 * Accumulates finger movement around the wheel's centre into an angle and derives the steering
 * value from it. The pointer events only set the pressed state and the starting vector; Update
 * does the turning, the return after release, the image rotation and the final value that
 * HorizontalControl hands out. Init must supply the input before a car's slide can take part.
 */
#include "game/controls/SteerWheelUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/ui/RectTransform.h"
#include "game/ExecutionOrder.h"
#include "game/controls/TouchSteering.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/InputHelper.h"

namespace Vexa::UI {

void SteerWheelUI::Reflect(engine::TypeBuilder<SteerWheelUI>& t) {
    t.Field("MaxSteerWheelAngle", &SteerWheelUI::MaxSteerWheelAngle)
        .Field("SteerWheelToDefaultSpeed", &SteerWheelUI::SteerWheelToDefaultSpeed)
        .Field("CurrentSteerAngle", &SteerWheelUI::CurrentSteerAngle)
        .ExecutionOrder(order::kTouchControls);
}

void SteerWheelUI::Init(CarControllerInput* userInput) {
    userInput_ = userInput;
}

engine::Vec2 SteerWheelUI::Centre() const {
    const auto* rt = GetComponent<engine::RectTransform>();
    return rt ? rt->screenRect().center() : engine::Vec2::Zero();
}

void SteerWheelUI::OnPointerDown(const engine::PointerEventData& e) {
    WheelIsPressed = true;
    // Storing the vector at the press point makes the first Update measure only movement since
    // then, so the wheel does not jump to the finger.
    PrevTouchPos = Centre() - e.position;
}

void SteerWheelUI::OnPointerUp(const engine::PointerEventData&) {
    WheelIsPressed = false;
}

void SteerWheelUI::Update() {
    // A wheel without a range would divide 0 by 0 and hand NaN to the steering.
    if (!(MaxSteerWheelAngle > 0.0f)) {
        if (!warnedNoRange_)
            engine::Log::Warning(
                "SteerWheelUI {}: MaxSteerWheelAngle {} is not positive; the wheel "
                "does not steer",
                gameObject()->name, MaxSteerWheelAngle);
        warnedNoRange_ = true;
        horizontalControl_ = 0.0f;
        return;
    }
    const CarControllerInput* input = userInput_.Get();
    const CarController* car = input ? input->Car() : nullptr;
    const bool slideApplies =
        car && TouchSteering::SlideApplies(true, car->CurrentSpeed(), car->VelocityAngle());
    // SlideApplies demands an angle below 90 either way, so slide stays inside (-1, 1); 45 degrees
    // gives 0.5.
    const float slide = slideApplies ? car->VelocityAngle() / 90.0f : 0.0f;

    if (WheelIsPressed) {
        const engine::Vec2 centre = Centre();
        const engine::Vec2 v = centre - InputHelper::GetNearestTouchPosition(centre);
        // Adding small per-frame sweeps lets the wheel turn beyond 180 degrees if its range
        // allows, which one angle measured from the press could not express. PrevTouchPos advances
        // even at the limit, so turning back takes effect at once.
        CurrentSteerAngle =
            std::clamp(CurrentSteerAngle + TouchSteering::SignedAngle(PrevTouchPos, v),
                       -MaxSteerWheelAngle, MaxSteerWheelAngle);
        PrevTouchPos = v;
    } else {
        // With slide 0.5 and a range of 180 the target is +90. The steering value is 0.5 at centre
        // and falls to -0.5 + 0.5 = 0 once the wheel gets there.
        CurrentSteerAngle =
            engine::Mathf::MoveTowards(CurrentSteerAngle, slide * MaxSteerWheelAngle,
                                       SteerWheelToDefaultSpeed * engine::Time::deltaTime());
    }
    transform()->SetLocalRotation(
        engine::Quat::AngleAxis(CurrentSteerAngle, engine::Vec3(0.0f, 0.0f, 1.0f)));
    horizontalControl_ = TouchSteering::WheelSteer(CurrentSteerAngle, MaxSteerWheelAngle, slide);
}

}  // namespace Vexa::UI

ENGINE_REGISTER(Vexa::UI::SteerWheelUI)

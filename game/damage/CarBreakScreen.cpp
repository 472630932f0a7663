#include "game/damage/CarBreakScreen.h"

#include "engine/core/Reflect.h"
#include "game/ExecutionOrder.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/Wheel.h"

void CarBreakScreen::Reflect(engine::TypeBuilder<CarBreakScreen>& t) {
    t.ExecutionOrder(Vexa::order::kCarBreakScreen);
}

void CarBreakScreen::RecheckCarBreakState() {
    const Vexa::GameController* controller = Vexa::GameController::Instance.Get();
    const Vexa::CarController* car = controller ? controller->PlayerCar1() : nullptr;
    if (!car) {
        isBroken = false;
        return;
    }
    int alive = 0;
    for (const auto& wheel : car->DriveWheels)
        if (wheel && wheel->HealthPercent() > 0.0f) ++alive;
    const int driveWheels = static_cast<int>(car->DriveWheels.size());
    isBroken = !(alive > 0 && alive >= driveWheels / 2 && car->EngineHealth() > 0.0f);
}

ENGINE_REGISTER(CarBreakScreen)

#include "game/garage/CarSelectScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/ExecutionOrder.h"
#include "game/modes/RaceController.h"

void CarSelectScreen::Reflect(engine::TypeBuilder<CarSelectScreen>& t) {
    t.Field("UseCarSelectinoScreen", &CarSelectScreen::UseCarSelectinoScreen)
        .Field("SwitchCarsForAd", &CarSelectScreen::SwitchCarsForAd)
        .ExecutionOrder(Vexa::order::kCarSelection);
}

bool CarSelectScreen::ShowCarSelectionScreen() {
    if (!UseCarSelectinoScreen || RaceController::Instance) return false;
    if (_isInUse) return true;
    if (!reportedMissingScreen_) {
        reportedMissingScreen_ = true;
        engine::Log::Warning(
            "CarSelectScreen: the selection screen is not available yet; "
            "switching cars directly");
    }
    return false;
}

ENGINE_REGISTER(CarSelectScreen)

#include "game/modes/RaceController.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "game/ExecutionOrder.h"

void RaceController::Reflect(engine::TypeBuilder<RaceController>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager);
}

void RaceController::Awake() {
    Instance.Claim(this);
}

void RaceController::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void RaceController::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(RaceController)

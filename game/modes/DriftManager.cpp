#include "game/modes/DriftManager.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "game/ExecutionOrder.h"

void DriftManager::Reflect(engine::TypeBuilder<DriftManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager);
}

void DriftManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void DriftManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(DriftManager)

#include "game/modes/ChaosManager.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "game/ExecutionOrder.h"

void ChaosManager::Reflect(engine::TypeBuilder<ChaosManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager);
}

void ChaosManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void ChaosManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(ChaosManager)

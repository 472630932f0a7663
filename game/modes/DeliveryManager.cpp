#include "game/modes/DeliveryManager.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "game/ExecutionOrder.h"

void DeliveryManager::Reflect(engine::TypeBuilder<DeliveryManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager);
}

void DeliveryManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void DeliveryManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(DeliveryManager)

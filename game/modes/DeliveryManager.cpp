/*
 * Switches the delivery HUD canvas off and back on request. A canvas that was already disabled
 * before HideUI stays disabled after ShowUI, because wasVisible carries its state across.
 */
#include "game/modes/DeliveryManager.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"

void DeliveryManager::Reflect(engine::TypeBuilder<DeliveryManager>& t) {
    t.ExecutionOrder(-100);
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

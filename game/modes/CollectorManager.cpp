#include "game/modes/CollectorManager.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "game/ExecutionOrder.h"

void CollectorManager::Reflect(engine::TypeBuilder<CollectorManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager);
}

void CollectorManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void CollectorManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(CollectorManager)

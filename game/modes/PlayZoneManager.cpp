#include "game/modes/PlayZoneManager.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "game/ExecutionOrder.h"

void PlayZoneManager::Reflect(engine::TypeBuilder<PlayZoneManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager);
}

void PlayZoneManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void PlayZoneManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(PlayZoneManager)

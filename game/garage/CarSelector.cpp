#include "game/garage/CarSelector.h"

#include "engine/core/Reflect.h"
#include "game/ExecutionOrder.h"

void CarSelector::Reflect(engine::TypeBuilder<CarSelector>& t) {
    t.Field("spawnPoint", &CarSelector::spawnPoint).ExecutionOrder(Vexa::order::kCarSelection);
}

ENGINE_REGISTER(CarSelector)

/*
 * Registers CarSelector with its spawn point and its execution order.
 */
#include "game/garage/CarSelector.h"

#include "engine/core/Reflect.h"

void CarSelector::Reflect(engine::TypeBuilder<CarSelector>& t) {
    t.Field("spawnPoint", &CarSelector::spawnPoint).ExecutionOrder(-100);
}

ENGINE_REGISTER(CarSelector)

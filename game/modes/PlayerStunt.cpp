/*
 * Registers the behaviour and exposes its ticksToCheck value to reflection.
 */
#include "game/modes/PlayerStunt.h"

#include "engine/core/Reflect.h"

void PlayerStunt::Reflect(engine::TypeBuilder<PlayerStunt>& t) {
    t.Field("ticksToCheck", &PlayerStunt::ticksToCheck);
}

ENGINE_REGISTER(PlayerStunt)

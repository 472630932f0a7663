/*
 * Registers a marker component with no reflected fields and no behaviour.
 */
#include "game/modes/PlayerPlayZone.h"

#include "engine/core/Reflect.h"

void PlayerPlayZone::Reflect(engine::TypeBuilder<PlayerPlayZone>&) {}

ENGINE_REGISTER(PlayerPlayZone)

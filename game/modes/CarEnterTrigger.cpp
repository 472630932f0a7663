/*
 * Registers the trigger type; its collider counter is not exposed to reflection.
 */
#include "game/modes/CarEnterTrigger.h"

#include "engine/core/Reflect.h"

void CarEnterTrigger::Reflect(engine::TypeBuilder<CarEnterTrigger>&) {}

ENGINE_REGISTER(CarEnterTrigger)

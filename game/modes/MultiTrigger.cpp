/*
 * Registers the type with the engine and exposes no fields.
 */
#include "game/modes/MultiTrigger.h"

#include "engine/core/Reflect.h"

void MultiTrigger::Reflect(engine::TypeBuilder<MultiTrigger>&) {}

ENGINE_REGISTER(MultiTrigger)

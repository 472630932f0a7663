/*
 * Registers a marker type that has no fields or logic.
 */
#include "game/modes/PoliceCarLogic.h"

#include "engine/core/Reflect.h"

void PoliceCarLogic::Reflect(engine::TypeBuilder<PoliceCarLogic>&) {}

ENGINE_REGISTER(PoliceCarLogic)

/*
 * Registers a marker component that has no fields to load.
 */
#include "game/vehicle/NightLights.h"

#include "engine/core/Reflect.h"

namespace Vexa {

void NightLights::Reflect(engine::TypeBuilder<NightLights>&) {}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::NightLights)

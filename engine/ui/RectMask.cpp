/*
 * Registers the mask component, which has no fields of its own to reflect.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Reflect.h"

namespace engine {
void RectMask::Reflect(TypeBuilder<RectMask>&) {}
}  // namespace engine

ENGINE_REGISTER(engine::RectMask)

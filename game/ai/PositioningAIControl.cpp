/*
 * Registers the positioning AI component, which reflects no fields.
 */
#include "game/ai/PositioningAIControl.h"

#include "engine/core/Reflect.h"

void Vexa::PositioningAIControl::Reflect(engine::TypeBuilder<PositioningAIControl>&) {}

ENGINE_REGISTER(Vexa::PositioningAIControl)

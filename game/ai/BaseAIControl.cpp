/*
 * Registers the shared AI control component, which reflects no fields.
 */
#include "game/ai/BaseAIControl.h"

#include "engine/core/Reflect.h"

void Vexa::BaseAIControl::Reflect(engine::TypeBuilder<BaseAIControl>&) {}

ENGINE_REGISTER(Vexa::BaseAIControl)

/*
 * Exposes the boost chance to reflection and registers the type.
 */
#include "game/ai/AITrigger.h"

#include "engine/core/Reflect.h"

void Vexa::AITrigger::Reflect(engine::TypeBuilder<AITrigger>& t) {
    t.Field("BoostProbability", &AITrigger::BoostProbability);
}

ENGINE_REGISTER(Vexa::AITrigger)

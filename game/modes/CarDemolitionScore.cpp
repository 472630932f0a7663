/*
 * Registers the behaviour, reflects no fields, and lets the component destroy itself on request.
 */
#include "game/modes/CarDemolitionScore.h"

#include "engine/core/Reflect.h"

void CarDemolitionScore::Reflect(engine::TypeBuilder<CarDemolitionScore>&) {}

void CarDemolitionScore::RemoveDamageSys() {
    engine::Object::Destroy(this);
}

ENGINE_REGISTER(CarDemolitionScore)

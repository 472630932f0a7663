/*
 * Registers a marker behaviour that has no fields to reflect.
 */
#include "game/localization/DoNotTranslate.h"

#include "engine/core/Reflect.h"

void TamberTranslation::DoNotTranslate::Reflect(engine::TypeBuilder<DoNotTranslate>&) {}

ENGINE_REGISTER(TamberTranslation::DoNotTranslate)

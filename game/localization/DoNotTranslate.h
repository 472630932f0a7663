#pragma once
// DoNotTranslate: marks a label the translation tool leaves alone (names, numbers, logos).
#include "engine/core/GameObject.h"

namespace TamberTranslation {

class DoNotTranslate : public engine::Behaviour {
    ENGINE_TYPE(DoNotTranslate, engine::Behaviour)
};

}  // namespace TamberTranslation

#pragma once
// MultiTrigger: a marker on trigger boxes that belong together; it has no behaviour.
#include "engine/core/GameObject.h"

class MultiTrigger : public engine::Behaviour {
    ENGINE_TYPE(MultiTrigger, engine::Behaviour)
};

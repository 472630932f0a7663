#pragma once
// AITrigger: a trigger volume where AI drivers may fire their boost, with a chance per entry.
#include "engine/core/GameObject.h"

namespace Vexa {

class AITrigger : public engine::Behaviour {
    ENGINE_TYPE(AITrigger, engine::Behaviour)
public:
    float BoostProbability = 0.0f;  // 0..1, drawn once per entry
    bool Boost() const { return BoostProbability > 0.0f; }
};

}  // namespace Vexa

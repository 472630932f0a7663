#pragma once
// PositioningAIControl: the AI driver that follows a route (race and drift bots derive from
// it). The player binding leaves a car driven by one of these in the AI's hands.
#include "game/ai/BaseAIControl.h"

namespace Vexa {

class PositioningAIControl : public BaseAIControl {
    ENGINE_TYPE(PositioningAIControl, Vexa::BaseAIControl)
};

}  // namespace Vexa

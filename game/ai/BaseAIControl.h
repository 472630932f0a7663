#pragma once
// BaseAIControl: what every AI driver shares: it sits next to the car's CarController and
// answers the car's input questions from its own outputs. The route following and the
// drivers' decisions come with the AI drivers; until then the outputs stay at rest.
#include "engine/core/GameObject.h"
#include "game/vehicle/ICarControl.h"

namespace Vexa {

class BaseAIControl : public engine::Behaviour, public ICarControl {
    ENGINE_TYPE(BaseAIControl, engine::Behaviour)

    float Acceleration() const override { return acceleration_; }
    float BrakeReverse() const override { return brakeReverse_; }
    float Horizontal() const override { return horizontal_; }
    float Pitch() const override { return 0.0f; }
    bool HandBrake() const override { return handBrake_; }
    bool Boost() const override { return boost_; }

protected:
    float acceleration_ = 0.0f;
    float brakeReverse_ = 0.0f;
    float horizontal_ = 0.0f;
    bool handBrake_ = false;
    bool boost_ = false;
};

}  // namespace Vexa

#pragma once
// CarDetectTrigger: a trigger volume that tells a launcher which car came in (its body), at
// most once in a tenth of a second.
#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
}

class CarDetectTrigger : public engine::Behaviour {
    ENGINE_TYPE(CarDetectTrigger, engine::Behaviour)

public:
    static constexpr float kRepeatS = 0.1f;
    engine::BoundEvent onTirggetEnter;  // designer calls, given the car's body
    engine::Action<engine::Rigidbody*> onCarEnter;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    float lastEnterTime = -1.0f;
};

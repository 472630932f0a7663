#pragma once
// CarSpeedVFX: speed streaks around the player's car. For now it only keeps the player's
// rigid body the game controller hands it; the streak emitter comes with the vehicle effects.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Rigidbody;
}

class CarSpeedVFX : public engine::Behaviour {
    ENGINE_TYPE(CarSpeedVFX, engine::Behaviour)

    static inline Vexa::SceneInstance<CarSpeedVFX, Vexa::InstanceRule::KeepLast> Instance;
    engine::Ref<engine::Rigidbody> rb;  // the player's car

    void SetPlayer(engine::Rigidbody* playerRB);
    void Awake() override { Instance.Claim(this); }
};

#pragma once
// PlayerStunt: on the player's car in a stunt level. It tells the stunt manager when the car
// touches the ground (a short probe down every few physics steps) or takes a hit, and collects
// the stunt targets the car flies through. Removed from a car the player leaves; it stops
// listening to the car's damage when it goes.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}
namespace Vexa {
class VehicleDamageController;
struct DamageData;
}  // namespace Vexa

class PlayerStunt : public engine::Behaviour {
    ENGINE_TYPE(PlayerStunt, engine::Behaviour)

    static constexpr int kStuntGroundMask = 1 << 4;

    engine::Ref<engine::Rigidbody> RB;
    int ticksToCheck = 5;

    void RemoveStuntsSys();
    void OnTakeDagame(const Vexa::DamageData& dd);

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override { Unsubscribe(); }

private:
    void Unsubscribe();
    engine::Ref<Vexa::VehicleDamageController> damage_;
};

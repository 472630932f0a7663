#pragma once
// CarDemolitionScore: scores the damage the player's car takes in a chaos level. On its first
// frame it listens to the car's damage reports and hands |force|^0.66 * 0.35 points of each to
// the chaos manager. A car without a damage controller scores nothing. Removed from a car the
// player leaves.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Vexa {
class VehicleDamageController;
struct DamageData;
}  // namespace Vexa

class CarDemolitionScore : public engine::Behaviour {
    ENGINE_TYPE(CarDemolitionScore, engine::Behaviour)

    // Stops listening to the car's damage and removes itself.
    void RemoveDamageSys();
    void OnDamage(const Vexa::DamageData& dd);

    void Start() override;
    void OnDestroy() override { Unsubscribe(); }

private:
    void Unsubscribe();
    engine::Ref<Vexa::VehicleDamageController> damage_;
};

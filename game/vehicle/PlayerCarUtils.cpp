/*
 * Passes trigger contacts of the player's car on to the CarEnterTrigger on the other collider,
 * ignoring colliders without one; DisableAll destroys just this component, which ends the reports
 * while the car object stays.
 */
#include "game/vehicle/PlayerCarUtils.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/modes/CarEnterTrigger.h"

namespace Vexa {

void PlayerCarUtils::Reflect(engine::TypeBuilder<PlayerCarUtils>&) {}

void PlayerCarUtils::OnTriggerEnter(engine::Collider& other) {
    if (auto* trigger = other.GetComponent<CarEnterTrigger>()) trigger->PlayerEnter();
}

void PlayerCarUtils::OnTriggerExit(engine::Collider& other) {
    if (auto* trigger = other.GetComponent<CarEnterTrigger>()) trigger->PlayerExit();
}

void PlayerCarUtils::DisableAll() {
    engine::Object::Destroy(this);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::PlayerCarUtils)

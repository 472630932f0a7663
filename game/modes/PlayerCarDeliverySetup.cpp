/*
 * Passes the car's trigger entries and exits on to the CarEnterTrigger found on the touched
 * collider, naming itself each time.
 */
#include "game/modes/PlayerCarDeliverySetup.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/modes/CarEnterTrigger.h"

void PlayerCarDeliverySetup::Reflect(engine::TypeBuilder<PlayerCarDeliverySetup>&) {}

void PlayerCarDeliverySetup::OnTriggerEnter(engine::Collider& other) {
    if (auto* trigger = other.GetComponent<CarEnterTrigger>()) trigger->PlayerEnter(this);
}

void PlayerCarDeliverySetup::OnTriggerExit(engine::Collider& other) {
    if (auto* trigger = other.GetComponent<CarEnterTrigger>()) trigger->PlayerExit(this);
}

void PlayerCarDeliverySetup::OnDestroy() {
    if (!engine::Runtime::Current()) return;
    // No list of entered boxes is kept here, so every box found is told to forget this car.
    for (CarEnterTrigger* t : engine::FindObjectsOfType<CarEnterTrigger>(true)) t->Forget(this);
}

ENGINE_REGISTER(PlayerCarDeliverySetup)

/*
 * Forwards the car's trigger entries and exits to the CollectObject found from the touched
 * collider upwards; other colliders are ignored, and counting and collecting stay with the pickup.
 */
#include "game/modes/CollectorPlayer.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/modes/CollectObject.h"

void CollectorPlayer::Reflect(engine::TypeBuilder<CollectorPlayer>&) {}

void CollectorPlayer::OnTriggerEnter(engine::Collider& other) {
    if (auto* pickup = other.GetComponentInParent<CollectObject>()) pickup->CarEnter();
}

void CollectorPlayer::OnTriggerExit(engine::Collider& other) {
    if (auto* pickup = other.GetComponentInParent<CollectObject>(true)) pickup->CarExit();
}

ENGINE_REGISTER(CollectorPlayer)

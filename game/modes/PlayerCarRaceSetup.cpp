/*
 * Turns contact with WaypointTrigger colliders into race progress and a respawn point. Enter and
 * exit both end in ReportTrigger, which stores the trigger and then hands checkpoints to the
 * RaceController; the respawn getters read what it stored.
 */
#include "game/modes/PlayerCarRaceSetup.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/modes/RaceController.h"
#include "game/modes/WaypointTrigger.h"

void PlayerCarRaceSetup::Reflect(engine::TypeBuilder<PlayerCarRaceSetup>& t) {
    t.Field("IsPlayer", &PlayerCarRaceSetup::IsPlayer)
        .Field("racerID", &PlayerCarRaceSetup::racerID);
}

engine::Vec3 PlayerCarRaceSetup::RespwanPosition() const {
    if (!lastRespawn) return transform()->position();
    const engine::Transform* checkpoint = lastRespawn->transform();
    return checkpoint->position() + checkpoint->right() * engine::Random::Range(-4.0f, 4.0f);
}

engine::Vec3 PlayerCarRaceSetup::RespawnForward() const {
    return lastRespawn ? lastRespawn->transform()->forward() : transform()->forward();
}

void PlayerCarRaceSetup::ReportTrigger(WaypointTrigger* trigger) {
    if (!trigger) return;
    lastWaypoint = trigger;
    if (!trigger->IsCheckpoint) return;
    // Stored before the race is looked up, so respawning works without a race controller too.
    lastRespawn = trigger;
    RaceController* race = RaceController::Instance.Get();
    if (!race) return;
    // The player's progress lives in the controller, an opponent's in this component, hence the
    // two overloads.
    if (IsPlayer)
        race->SetNewPlayerProgress(trigger);
    else
        race->SetNewPlayerProgress(trigger, this);
}

void PlayerCarRaceSetup::OnTriggerEnter(engine::Collider& other) {
    ReportTrigger(other.GetComponent<WaypointTrigger>());
}

void PlayerCarRaceSetup::OnTriggerExit(engine::Collider& other) {
    ReportTrigger(other.GetComponent<WaypointTrigger>());
}

ENGINE_REGISTER(PlayerCarRaceSetup)

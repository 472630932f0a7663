#pragma once
// PlayerCarRaceSetup: a racing car's place in the race (checkpoints passed, laps) and where it
// respawns when reset. It reports the checkpoint triggers it enters and leaves to the race.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

class WaypointTrigger;

class PlayerCarRaceSetup : public engine::Behaviour {
    ENGINE_TYPE(PlayerCarRaceSetup, engine::Behaviour)
    engine::Ref<WaypointTrigger> lastWaypoint;  // the waypoint trigger most recently touched
    engine::Ref<WaypointTrigger> lastRespawn;   // the last checkpoint passed
    bool IsPlayer = false;
    int racerID = -1;
    int lapsMade = 0;
    int lastProgress = 0;

    void SetPlayer() { IsPlayer = true; }
    void SetupAI(int newID) {
        IsPlayer = false;
        racerID = newID;
    }

    // The car's own position before the first checkpoint; afterwards the last checkpoint's,
    // moved sideways by up to 4 m so respawning cars do not stack.
    engine::Vec3 RespwanPosition() const;
    // The last checkpoint's forward axis, or the car's own before the first checkpoint.
    engine::Vec3 RespawnForward() const;

    // A checkpoint volume entered or left (both count; the race ignores a repeat).
    void ReportTrigger(WaypointTrigger* trigger);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

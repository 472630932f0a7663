#pragma once
// PlayerCarRaceSetup: a racing car's place in the race (checkpoints passed, laps) and where it
// respawns when reset.
#include "engine/core/GameObject.h"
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

    // The car's own position before the first checkpoint; afterwards the last checkpoint's,
    // moved sideways by up to 4 m so respawning cars do not stack.
    engine::Vec3 RespwanPosition() const;
    // The last checkpoint's forward axis, or the car's own before the first checkpoint.
    engine::Vec3 RespawnForward() const;
};

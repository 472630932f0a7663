#pragma once
// WaypointTrigger: a waypoint of a race circuit; checkpoints are where cars respawn.
#include "engine/core/GameObject.h"

class WaypointTrigger : public engine::Behaviour {
    ENGINE_TYPE(WaypointTrigger, engine::Behaviour)
    float BoostProbability = 0.09f;
    bool IsCheckpoint = false;
    int waypointID = -1;

    bool Boost() const { return BoostProbability > 0.0f; }
};

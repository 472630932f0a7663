#pragma once
// WaypointTrigger: a waypoint of a race circuit; checkpoints are where cars respawn. At race
// start each waypoint gets a trigger box across the track that racing cars report.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
}

class WaypointTrigger : public engine::Behaviour {
    ENGINE_TYPE(WaypointTrigger, engine::Behaviour)
    float BoostProbability = 0.09f;
    bool IsCheckpoint = false;
    int waypointID = -1;

    bool Boost() const { return BoostProbability > 0.0f; }

    // Stores the waypoint's place and kind; the first call adds the trigger box,
    // widthMult x 140 m across, 30 m high and 10 m deep.
    void SetupWaypoint(int numID, bool isCheckpoint, float triggerWidthMult);
    engine::BoxCollider* Collider() const { return _collider.Get(); }

private:
    engine::Ref<engine::BoxCollider> _collider;
};

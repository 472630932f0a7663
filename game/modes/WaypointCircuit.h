#pragma once
// WaypointCircuit: the race track of a race level. Its children are the grid slots (the
// opponents' first, then the player's); its AI path's waypoints are the circuit, and at race
// start they become checkpoint triggers and the opponents are put on the grid.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class Transform;
}
namespace Vexa {
class AIPath;
}
class RaceSetupSO;
class PlayerCarRaceSetup;

class WaypointCircuit : public engine::Behaviour {
    ENGINE_TYPE(WaypointCircuit, engine::Behaviour)

    engine::Ref<RaceSetupSO> raceSetupSO;
    float triggerWidthMult = 1.0f;
    std::vector<engine::Ref<engine::Transform>> SpawnPoints;
    std::vector<engine::Ref<engine::Transform>> Waypoints;
    engine::Ref<Vexa::AIPath> aiPath;

    float Length();
    int NumPoints() const { return numPoints_; }

    // The grid slot after the opponents' (or the last slot); null without slots.
    engine::Transform* GetPlayerSpawnTransform() const;
    // Checkpoint triggers, the AI path re-read, the opponents on the grid.
    void FinalizeRaceSetup();
    void SetupWaypointsTrigger();
    void SetupAIs();
    void GetWaySpawnPoints();
    float GetLapLength() const;
    // Authoring: a new "Waypoint 007"-style child at the tile, then the slots re-read.
    engine::GameObject* AddWayPoint(const engine::Transform* newTile);
    struct RoutePoint {
        engine::Vec3 position;
        engine::Vec3 direction;
    };
    RoutePoint GetRoutePoint(float dist);
    engine::Vec3 GetRoutePosition(float dist);

    void Awake() override;

private:
    void CachePositionsAndDistances();
    int EnemyCount() const;

    int numPoints_ = 0;
    std::vector<engine::Vec3> points_;
    std::vector<float> distances_;
    float length_ = 0.0f;
    bool jf_ = false;
};

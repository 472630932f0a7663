#pragma once
// AmbientTraffic: fills a level's streets with ambient vehicles near the player. The level
// gives a lane network (polylines with their successors; lanes that cross a junction name
// it) and vehicle templates. Every physics step the facility works out, for each vehicle, a
// point to steer at and a speed: the lane's limit, less behind the vehicle ahead (on its lane
// or beyond, and whatever a short forward ray hits), down to a stop at a junction's line until
// it is that vehicle's turn to cross. Vehicles appear and vanish only out of the viewer's
// sight, between a near and a far distance from the player. How a vehicle turns the point
// and speed into pedals is up to the game: its template carries a driver that reads its
// TrafficAgent.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {

template <class S>
class RecordBuilder;
class Rigidbody;
class Transform;
class TrafficAgent;

struct TrafficLane {
    std::vector<Vec3> points;  // in driving order, at road height
    std::vector<int> next;     // lanes that may follow this one
    int junction = -1;         // the junction this lane crosses, or -1
    float speedLimit = 12.0f;  // m/s
    static void Reflect(RecordBuilder<TrafficLane>& r);
};

class AmbientTraffic final : public Behaviour {
    ENGINE_TYPE(AmbientTraffic, Behaviour)

    std::vector<TrafficLane> lanes;
    std::vector<std::string> vehicleTemplates;
    int maxVehicles = 30;
    float spawnMinDistance = 70.0f;  // from the player
    float spawnMaxDistance = 220.0f;
    float despawnDistance = 260.0f;
    float sightHalfAngle = 55.0f;  // degrees either side of the viewer's forward axis
    float minGap = 3.0f;           // metres kept to the vehicle ahead when stopped
    float stopSeconds = 1.0f;      // at a junction's line before crossing
    float vehicleLength = 4.6f;

    static AmbientTraffic* Instance();
    // The player's car (distances) and the viewer (sight: usually the camera; the player's
    // own forward axis without one).
    void SetPlayer(Transform* player);
    void SetViewer(Transform* viewer);

    const std::vector<Ref<TrafficAgent>>& Vehicles() const { return vehicles_; }
    // Whether a world point is in the viewer's sight (spawning and removal avoid it).
    bool InSight(const Vec3& point) const;
    int Spawned() const { return spawned_; }
    int Removed() const { return removed_; }
    // Contacts begun between two traffic vehicles, and vehicles that stood for over 30 s.
    int Collisions() const { return collisions_; }
    int StuckOver30s() const { return stuck_; }
    float LongestStandSeconds() const { return longestStand_; }
    // Lane geometry.
    float LaneLength(int lane) const;
    Vec3 LanePoint(int lane, float s, Vec3* direction = nullptr) const;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    friend class TrafficAgent;
    void Prepare();
    void Populate(int attempts);
    bool TrySpawn();
    void Drive(TrafficAgent& a, float dt);
    float GapAhead(const TrafficAgent& a, float range) const;
    int PickNext(int lane) const;
    Vec3 Centre() const;

    std::vector<Ref<TrafficAgent>> vehicles_;
    std::vector<std::vector<float>> cumulative_;  // per lane, distance at each point
    std::vector<int> junctionHolder_;             // agent id holding each junction, or 0
    Ref<Transform> player_, viewer_;
    bool prepared_ = false;
    int spawned_ = 0, removed_ = 0, collisions_ = 0, stuck_ = 0;
    float longestStand_ = 0.0f;
    int nextId_ = 1;
    int step_ = 0;
    int reportId_ = -1;
};

// What the facility works out for one vehicle (on its root, next to its body).
class TrafficAgent final : public Behaviour {
    ENGINE_TYPE(TrafficAgent, Behaviour)

    Vec3 TargetPoint() const { return target_; }
    float WantedSpeed() const { return wanted_; }
    int Lane() const { return lane_; }
    float Distance() const { return s_; }
    float StandingSeconds() const { return standing_; }

    void OnCollisionEnter(const Collision& collision) override;

private:
    friend class AmbientTraffic;
    Ref<AmbientTraffic> owner_;
    Ref<Rigidbody> body_;
    int id_ = 0;
    int lane_ = 0;
    int nextLane_ = -1;
    float s_ = 0.0f;
    Vec3 target_;
    float wanted_ = 0.0f;
    float standing_ = 0.0f;
    float atLine_ = 0.0f;  // seconds stopped at a junction line
    bool counted_ = false;
    float rayGap_ = 1e9f;
};

}  // namespace engine

#pragma once
// AIPath: a designer's list of waypoints turned into a smooth route measured in metres. AI
// drivers ask it for the point at a distance along the route: a position on a Catmull-Rom
// curve through the waypoints, the direction of travel, the overtaking room either side and
// the speed limit there. A registry remembers the scene's paths; drivers without a path of
// their own take the first one.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class Transform;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace Vexa {

class BaseAIConfigAsset;

class AIPath : public engine::Behaviour {
    ENGINE_TYPE(AIPath, engine::Behaviour)
public:
    struct WaypointData {
        engine::Ref<engine::Transform> Point;
        float OvertakeZoneLeft = 0.0f;   // metres left of the line a driver may move
        float OvertakeZoneRight = 0.0f;  // metres to the right
        float SpeedLimit = 0.0f;         // m/s

        WaypointData() = default;
        WaypointData(engine::Transform* point, float overtakeZoneLeft, float overtakeZoneRight,
                     float speedLimit);
        // The waypoint's world position; the origin when its transform is missing.
        engine::Vec3 position() const;
        static void Reflect(engine::RecordBuilder<WaypointData>& r);
    };

    struct RoutePoint {
        engine::Vec3 Position;
        engine::Vec3 Direction;  // unit, or zero where the route ends
        float OvertakeZoneLeft = 0.0f;
        float OvertakeZoneRight = 0.0f;
        float SpeedLimit = 0.0f;

        RoutePoint() = default;
        RoutePoint(engine::Vec3 position, engine::Vec3 direction, float overtakeZoneLeft,
                   float overtakeZoneRight, float speedLimit)
            : Position(position),
              Direction(direction),
              OvertakeZoneLeft(overtakeZoneLeft),
              OvertakeZoneRight(overtakeZoneRight),
              SpeedLimit(speedLimit) {}
    };

    float MagnitudesWeight = 0.5f;
    bool LoopedPath = true;
    float MaxSpeedLimit = 150.0f;
    engine::Ref<BaseAIConfigAsset> AIConfigAsset;
    std::vector<WaypointData> Waypoints;

    // Paths of the loaded scene; destroyed ones are dropped whenever a path initialises.
    static std::vector<engine::Ref<AIPath>>& AIPaths();
    // The first usable path registered while the registry held none.
    static AIPath* FirstPath();

    float Length() const { return length_; }
    int PointsCount() const { return pointsCount_; }
    // A path needs two waypoints to be a route; with fewer it answers no lookups and drivers
    // treat it as missing.
    bool IsValid() const { return valid_; }
    engine::Transform* GetLastPoint() const;
    const std::vector<engine::Vec3>& Points() const { return points_; }
    const std::vector<float>& Distances() const { return distances_; }
    const std::vector<float>& Magnitudes() const { return magnitudes_; }

    // The route at `dist` metres from the first waypoint: wrapped on a loop, held within
    // [0, Length] on an open path.
    RoutePoint GetRoutePoint(float dist);
    engine::Vec3 GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight,
                                  float& speedLimit);
    // Reads the waypoints again (the race mode calls it after laying out its circuit).
    void ReInitializePathForRace();
    // The distance a lookup actually uses for `dist`.
    float NormalizedDistance(float dist) const;

    static engine::Vec3 CatmullRom(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                   engine::Vec3 p3, float i);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Initialize();
    void CachePositionsAndDistances();

    std::vector<engine::Vec3> points_;
    std::vector<float> distances_;
    std::vector<float> magnitudes_;
    float length_ = 0.0f;
    int pointsCount_ = 0;
    bool valid_ = false;
    // Working state of the latest lookup.
    int p0n_ = 0, p1n_ = 0, p2n_ = 0, p3n_ = 0;
    float i_ = 0.0f;
};

}  // namespace Vexa

#pragma once
// LevelBounds: the edges of a level. One per scene, on an object of its own:
//
//   {"name": "Level bounds", "components": [{"type": "LevelBounds",
//     "Center": [0, 0, 400], "Size": [480, 1080], "FloorY": -10}]}
//
// It stands walls round the rectangle Center +- Size / 2 (x and z; WallHeight 0 leaves them
// out, for a level whose terrain already rises at its edges), and it keeps every car in the
// level: while a car stands upright with its wheels on the ground inside the rectangle, its
// spot is remembered; a car that drops below FloorY, or ends up outside the rectangle, is put
// back, upright and at rest, on the spot it had a second or so before its last safe one (the
// last one itself can be the brink it went over). The run report's "level_bounds" section
// counts the put-backs (put_backs).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/vehicle/SceneInstance.h"

namespace Vexa {
class VehicleController;
}

class LevelBounds : public engine::Behaviour {
    ENGINE_TYPE(LevelBounds, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<LevelBounds, Vexa::InstanceRule::KeepFirst> Instance;

    engine::Vec3 Center;                   // y is the ground the walls stand on
    engine::Vec2 Size = {500.0f, 500.0f};  // x, z
    float FloorY = -10.0f;                 // below this a car has fallen out of the level
    float WallHeight = 3.0f;               // 0: no walls
    float WallThickness = 1.0f;
    std::string WallMaterial = "";  // material asset; empty: walls are not drawn
    float OutsideMargin = 5.0f;     // metres past the rectangle that count as out

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // True when a car at `position` has left the level.
    bool IsOutside(const engine::Vec3& position) const;
    // Puts the car back on its safe spot now (upright, at rest).
    void PutBack(Vexa::VehicleController& car);
    // How many times a car was put back (for the run report and tests).
    int putBacks() const { return putBacks_; }

private:
    struct Track {
        engine::Ref<Vexa::VehicleController> car;  // null once that car is gone
        engine::Vec3 position;                     // the spot used to put the car back
        float yaw = 0.0f;
        engine::Vec3 latest;  // the newest safe spot, not used before it has aged
        float latestYaw = 0.0f;
        float latestTime = -1.0f;
        bool known = false;
    };
    void BuildWalls();
    void Remember(Vexa::VehicleController& car, Track& track, float now);

    std::unordered_map<const Vexa::VehicleController*, Track> tracks_;
    std::vector<engine::Ref<Vexa::VehicleController>> cars_;  // every car, active or not
    float carsFoundAt_ = -1e9f;
    int putBacks_ = 0;
    int reportSection_ = -1;
};

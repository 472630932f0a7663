#pragma once
// RaceAIControl: the race opponent. It looks ahead along its path for a steering target and a
// corner-speed point, picks a speed from the path's limit, the corner and the car ahead,
// shifts sideways within the overtaking zones to pass, and feels for other cars with three
// rays at the front and two along its flanks (on the AI detection layer only).
#include <array>

#include "engine/physics/RaycastHit.h"
#include "game/ai/PositioningAIControl.h"

namespace engine {
class Rigidbody;
}

namespace Vexa {

class RaceAIControl : public PositioningAIControl {
    ENGINE_TYPE(RaceAIControl, Vexa::PositioningAIControl)
public:
    Vexa::RaceAIConfig RaceAIConfig;

    // The player's car driven by --autopilot reports itself as such.
    const char* Kind() const override { return autopilot_ ? "autopilot" : "race"; }
    void SetAutopilot(bool on) { autopilot_ = on; }
    void StartUp() override;

    float CurrentHorizontalOffset() const { return currentHorizontalOffset_; }
    engine::Rigidbody* AheadRB() const { return aheadRB_.Get(); }
    float DistanceToAheadCollider() const { return distanceToAheadCollider_; }
    const std::array<engine::RaycastHit, 3>& MainHits() const { return mainHits_; }
    const std::array<engine::RaycastHit, 2>& AdditionalHits() const { return additionalHits_; }
    const std::array<engine::Vec3, 3>& MainHitPoints() const { return mainHitPoints_; }
    const std::array<engine::Vec3, 2>& AdditionalHitPoints() const { return additionalHitPoints_; }

    float Aggressiveness() const { return RaceAIConfig.Aggressiveness; }
    float ObstacleHitDistance() const { return RaceAIConfig.ObstacleHitDistance; }
    float HitPointHeight() const { return RaceAIConfig.HitPointHeight; }
    float ChangeHorizontalOffsetSpeed() const { return RaceAIConfig.ChangeHorizontalOffsetSpeed; }

    // The sideways offset a driver wants from what its rays report (hit = the ray found a
    // body; distances only matter when both front side rays hit).
    struct RayReport {
        bool frontLeft = false, frontRight = false, frontCentre = false;
        float frontLeftDistance = 0.0f, frontRightDistance = 0.0f;
        bool rearLeftClear = true, rearRightClear = true;
    };
    static float WantedOffset(const RayReport& rays, float current, float zoneLeft, float zoneRight,
                              float offsetToTargetPoint);
    // The target speed S capped by a car ahead moving at `aheadSpeed`, `distance` metres away.
    static float SpeedBehind(float targetSpeed, float aheadSpeed, float distance,
                             float aggressiveness, float obstacleHitDistance);

protected:
    void PhysicsStep() override;

private:
    void ForwardStep();
    void UpdateMainHits();
    void UpdateAdditionalHits();
    RayReport Report() const;

    float currentHorizontalOffset_ = 0.0f;
    engine::Vec3 horizontalOffset_;
    engine::Ref<engine::Rigidbody> aheadRB_;
    float distanceToAheadCollider_ = 3.4028235e38f;
    std::array<engine::RaycastHit, 3> mainHits_{};
    std::array<engine::RaycastHit, 2> additionalHits_{};
    std::array<engine::Vec3, 3> mainHitPoints_{};
    std::array<engine::Vec3, 3> mainHitDirections_{};
    std::array<engine::Vec3, 2> additionalHitPoints_{};
    float lastMainHitsTime_ = 0.0f;
    float lastAdditionalHitsTime_ = 0.0f;
    bool autopilot_ = false;
};

}  // namespace Vexa

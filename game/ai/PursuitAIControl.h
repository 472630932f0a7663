#pragma once
// PursuitAIControl: chases another car's body without a path. It aims ahead of the target by
// the target's velocity and slows in sharp turns. It must see the target first: near it always
// does, farther away it casts a sight ray now and then and needs the target in front. Beyond
// the near radius, or when a wall stands between it and its aiming point (the target turned a
// corner), it follows the target's trail instead of cutting across blocks.
#include "engine/physics/RaycastHit.h"
#include "game/ai/BaseAIControl.h"
#include "game/ai/PursuitAIConfig.h"
#include "game/ai/PursuitTrail.h"

namespace engine {
class Rigidbody;
}

namespace Vexa {

class PursuitAIControl : public BaseAIControl {
    ENGINE_TYPE(PursuitAIControl, Vexa::BaseAIControl)
public:
    engine::Ref<engine::Rigidbody> TargetRB;
    Vexa::PursuitAIConfig PursuitAIConfig;
    engine::Vec3 TargetPoint;
    engine::Vec3 TurnPredictionPoint;
    float VisibilityAreaIgnoreObstacleSqr = 0.0f;
    float LastHitTime = 0.0f;
    float StartHitPointDistance = 0.0f;
    engine::RaycastHit Hit{};
    bool InPursuit = false;

    const char* Kind() const override { return "pursuit"; }
    void StartUp() override;
    // Ends the chase: outputs at rest with the handbrake on, no target, the driver disabled.
    void StopPursuit();
    // Sight rays cast so far (at most one per HitDellayTime).
    int SightRays() const { return sightRays_; }
    // The target's trail, and whether the last steering followed it (the way was blocked).
    const PursuitTrail& Trail() const { return trail_; }
    bool FollowingTrail() const { return followingTrail_; }

    int ObstacleHitMask() const { return PursuitAIConfig.ObstacleHitMask; }
    float HitPointHeight() const { return PursuitAIConfig.HitPointHeight; }
    float VisibilityArea() const { return PursuitAIConfig.VisibilityArea; }
    float VisibilityAreaIgnoreObstacle() const {
        return PursuitAIConfig.VisibilityAreaIgnoreObstacle;
    }
    float HitDellayTime() const { return PursuitAIConfig.HitDellayTime; }

protected:
    void PhysicsStep() override;

private:
    void ForwardStep();
    void SightCheck();
    void StandStill();
    void FollowTrailWhenBlocked(const engine::Rigidbody& target);
    bool WayBlocked(const engine::Vec3& to) const;
    int sightRays_ = 0;
    PursuitTrail trail_;
    const engine::Rigidbody* trailOf_ = nullptr;
    bool followingTrail_ = false;
    float lastWayCheck_ = -1.0f;
};

}  // namespace Vexa

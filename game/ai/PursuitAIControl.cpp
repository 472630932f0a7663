#include "game/ai/PursuitAIControl.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIDrivingRules.h"
#include "game/vehicle/CarController.h"

namespace Vexa {

using engine::Mathf;
using engine::Vec3;

void PursuitAIControl::Reflect(engine::TypeBuilder<PursuitAIControl>& t) {
    t.Field("PursuitAIConfig", &PursuitAIControl::PursuitAIConfig);
}

void PursuitAIControl::StartUp() {
    BaseAIControl::StartUp();
    if (auto* asset = dynamic_cast<PursuitAIConfigAsset*>(AIConfigAsset.Get()))
        PursuitAIConfig = asset->PursuitAIConfig;
    else
        PursuitAIConfig = Vexa::PursuitAIConfig{};
    VisibilityAreaIgnoreObstacleSqr =
        VisibilityAreaIgnoreObstacle() * VisibilityAreaIgnoreObstacle();
    if (CarController* car = Car()) {
        const Vec3 size = car->Bounds().Size();
        StartHitPointDistance = std::fmax(size.x, std::fmax(size.y, size.z)) * 0.5f + 0.1f;
    }
}

void PursuitAIControl::PhysicsStep() {
    // A target that went away (its car switched off or destroyed) is no chase.
    if (InPursuit && !TargetRB) InPursuit = false;
    if (Reverse) {
        ReversingStep();
        return;
    }
    ForwardStep();
    SightCheck();
}

void PursuitAIControl::StandStill() {
    horizontal_ = 0.0f;
    handBrake_ = true;
    SetVertical(0.0f);
}

void PursuitAIControl::ForwardStep() {
    const engine::Rigidbody* target = TargetRB.Get();
    if (!InPursuit || !target) {
        StandStill();
        return;
    }
    handBrake_ = false;
    const Vec3 p = target->position();
    const Vec3 v = target->velocity();
    TargetPoint = p + v * OffsetToTargetPoint() + v * SpeedFactorToTargetPoint();
    TurnPredictionPoint = p + v * OffsetTurnPrediction() + v * SpeedFactorToTurnPrediction();
    const float k = AIDrivingRules::CornerSpeedFactor(AngleToPoint(TurnPredictionPoint),
                                                      LookAngleSppedFactor());
    float s = Mathf::Clamp(MinSpeed() + k * (MaxSpeed() - MinSpeed()), MinSpeed(), MaxSpeed());
    if (transform()->InverseTransformPoint(TargetPoint).z < 0.0f) s = MinSpeed();
    SpeedControl(s);
    SteerTowards(TargetPoint);
    StuckDetection(Vertical());
}

void PursuitAIControl::SightCheck() {
    const engine::Rigidbody* target = TargetRB.Get();
    if (InPursuit || !target) return;
    const Vec3 here = transform()->position();
    const Vec3 toTarget = target->position() - here;
    if (toTarget.SqrMagnitude() <= VisibilityAreaIgnoreObstacleSqr) {
        InPursuit = true;
        return;
    }
    const float now = engine::Time::time();
    if (now - LastHitTime < HitDellayTime()) return;
    LastHitTime = now;
    ++sightRays_;
    const Vec3 d = toTarget.Normalized();
    const Vec3 origin = here + d * StartHitPointDistance + Vec3(0.0f, HitPointHeight(), 0.0f);
    Hit = engine::RaycastHit{};
    const bool hit = engine::Physics::Raycast(origin, d, Hit, VisibilityArea(), ObstacleHitMask(),
                                              engine::QueryTriggerInteraction::Ignore,
                                              Car() ? Car()->RB() : nullptr);
    InPursuit = Vec3::Dot(d, transform()->forward()) > 0.0f && hit && Hit.rigidbody == target;
}

void PursuitAIControl::StopPursuit() {
    InPursuit = false;
    TargetRB = nullptr;
    StandStill();
    SetEnabled(false);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::PursuitAIControl)

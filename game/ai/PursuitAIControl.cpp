/*
 * Chases a target's body once it has been seen. A step either reverses or drives and then checks
 * sight, so a target spotted in one step is first chased in the next. Driving places two points
 * ahead of the target, lets the trail replace them when the target is far or the way is blocked,
 * and takes speed and steering from the result. The sight check can only start a chase; losing
 * view does not end it, but losing the target or calling StopPursuit does.
 */
#include "game/ai/PursuitAIControl.h"

#include <cmath>

#include "engine/core/Layers.h"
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

namespace {
// The way to the aiming point is looked at a few times a second, at bonnet height, against
// the level's buildings and walls.
constexpr float kWayCheckInterval = 0.25f;
constexpr float kWayCheckHeight = 1.0f;
// How far along the trail the car steers and predicts corners: a little more at speed.
constexpr float kTrailSteer = 6.0f, kTrailSteerPerSpeed = 0.3f;
// In metres, and metres per m/s of speed: at 20 m/s the car steers for 12 m along the trail and
// predicts corners at 28 m.
constexpr float kTrailTurn = 12.0f, kTrailTurnPerSpeed = 0.8f;

int BuildingMask() {
    static const int layer = engine::Layers::NameToLayer("Ground");
    // Without such a layer the mask is 0, and WayBlocked then reports the way as clear.
    return layer >= 0 ? 1 << layer : 0;
}
}  // namespace

void PursuitAIControl::Reflect(engine::TypeBuilder<PursuitAIControl>& t) {
    t.Field("PursuitAIConfig", &PursuitAIControl::PursuitAIConfig);
}

void PursuitAIControl::StartUp() {
    BaseAIControl::StartUp();
    if (auto* asset = dynamic_cast<PursuitAIConfigAsset*>(AIConfigAsset.Get()))
        PursuitAIConfig = asset->PursuitAIConfig;
    else
        PursuitAIConfig = Vexa::PursuitAIConfig{};
    // Kept squared to compare with squared distances: 30 m becomes 900. A config changed after
    // StartUp does not alter it.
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
    // Both settings multiply the target's velocity here, so they act as seconds: 0.5 and 0.3 at 10
    // m/s aim 8 m ahead, and a standing target is aimed at directly.
    TargetPoint = p + v * OffsetToTargetPoint() + v * SpeedFactorToTargetPoint();
    TurnPredictionPoint = p + v * OffsetTurnPrediction() + v * SpeedFactorToTurnPrediction();
    const float k = AIDrivingRules::CornerSpeedFactor(AngleToPoint(TurnPredictionPoint),
                                                      LookAngleSppedFactor());
    float s = Mathf::Clamp(MinSpeed() + k * (MaxSpeed() - MinSpeed()), MinSpeed(), MaxSpeed());
    // Must come before the speed choice and the steering below, because it may replace both
    // points.
    FollowTrailWhenBlocked(*target);
    if (followingTrail_) {
        // On the trail a corner ahead always slows the car, however sharp it is.
        const float look = LookAngleSppedFactor();
        const float bend = std::fabs(AngleToPoint(TurnPredictionPoint));
        // Falls evenly from full speed straight ahead to the minimum at the look angle: with 60, a
        // bend of 15 degrees gives 0.75.
        const float onTrail = look > 0.0f ? Mathf::Clamp01(1.0f - bend / look) : 1.0f;
        s = MinSpeed() + onTrail * (MaxSpeed() - MinSpeed());
    } else if (transform()->InverseTransformPoint(TargetPoint).z < 0.0f) {
        // The aiming point is behind the car, so it turns round at the lowest speed.
        s = MinSpeed();
    }
    SpeedControl(s);
    SteerTowards(TargetPoint);
    StuckDetection(Vertical());
}

void PursuitAIControl::FollowTrailWhenBlocked(const engine::Rigidbody& target) {
    // Another target starts an empty trail, so the tracks of two cars are never joined. The
    // pointer is only compared, not followed.
    if (trailOf_ != &target) {
        trail_.Clear();
        trailOf_ = &target;
        followingTrail_ = false;
    }
    const Vec3 here = transform()->position();
    // Recorded while driving straight at the target too, so that tracks exist by the time the way
    // closes.
    trail_.Record(target.position());
    trail_.Advance(here);
    const float now = engine::Time::time();
    // Between checks the last answer stands. The second test keeps checks going if the clock has
    // jumped back.
    if (now - lastWayCheck_ >= kWayCheckInterval || now < lastWayCheck_) {
        lastWayCheck_ = now;
        // Beyond the near radius the car keeps to the target's tracks (no short cuts over
        // lawns and pavements); nearer it aims ahead of the target unless a wall is between.
        const float farSqr = VisibilityAreaIgnoreObstacleSqr;
        // The distance is tested first, so no ray is spent on a far target. TargetPoint is still
        // the direct aim here, as ForwardStep sets it anew before each call.
        followingTrail_ =
            (target.position() - here).SqrMagnitude() > farSqr || WayBlocked(TargetPoint);
    }
    if (!followingTrail_) return;
    const float speed = std::fabs(Car()->CurrentSpeed());
    TargetPoint = trail_.PointAhead(kTrailSteer + kTrailSteerPerSpeed * speed, TargetPoint);
    TurnPredictionPoint =
        trail_.PointAhead(kTrailTurn + kTrailTurnPerSpeed * speed, TurnPredictionPoint);
}

bool PursuitAIControl::WayBlocked(const Vec3& to) const {
    const int mask = BuildingMask();
    if (!mask) return false;
    const Vec3 up(0.0f, kWayCheckHeight, 0.0f);
    const Vec3 from = transform()->position() + up;
    const Vec3 d = (to + up) - from;
    const float length = d.Magnitude();
    // Closer than a metre counts as clear, which also keeps the division below away from zero.
    if (length < 1.0f) return false;
    engine::RaycastHit hit;
    return engine::Physics::Raycast(from, d / length, hit, length, mask,
                                    engine::QueryTriggerInteraction::Ignore,
                                    Car() ? Car()->RB() : nullptr);
}

void PursuitAIControl::SightCheck() {
    const engine::Rigidbody* target = TargetRB.Get();
    if (InPursuit || !target) return;
    const Vec3 here = transform()->position();
    const Vec3 toTarget = target->position() - here;
    // Within the near radius neither facing nor walls matter.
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
    // The target must be in the front half and the ray must have struck its own body; a wall or
    // another car in between fails the last test. A failed look still uses up the interval.
    InPursuit = Vec3::Dot(d, transform()->forward()) > 0.0f && hit && Hit.rigidbody == target;
}

void PursuitAIControl::StopPursuit() {
    InPursuit = false;
    // Without a target a re-enabled driver stands still until it is given one and sees it.
    TargetRB = nullptr;
    trail_.Clear();
    // Forgetting the owner makes the next chase start a fresh trail, even after the same car.
    trailOf_ = nullptr;
    followingTrail_ = false;
    StandStill();
    SetEnabled(false);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::PursuitAIControl)

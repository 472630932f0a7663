/*
 * Each physics step turns the path's look-ahead points and the stored ray hits into a speed and a
 * sideways offset, then passes them on to SpeedControl and SteerTowards. StartUp fits the ray
 * origins to the car's bounds and sets the first offset, so it has to run before the steps. The
 * rays are cast after the driving decision, so a step acts on hits from an earlier step, and the
 * two sets of rays refresh on separate delays. Offsets are in metres from the path line, positive
 * to the right, throughout.
 */
#include "game/ai/RaceAIControl.h"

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

namespace {
// Larger than any distance a ray can report, so the first hit of a round always replaces it.
constexpr float kNoHit = 3.4028235e38f;
}

void RaceAIControl::Reflect(engine::TypeBuilder<RaceAIControl>&) {}

void RaceAIControl::StartUp() {
    PositioningAIControl::StartUp();
    if (!ready_) return;
    // A missing asset and one of another class both end in the defaults. The type is written with
    // its namespace because the member of the same name hides it here.
    if (auto* asset = dynamic_cast<RaceAIConfigAsset*>(AIConfigAsset.Get()))
        RaceAIConfig = asset->RaceAIConfig;
    else
        RaceAIConfig = Vexa::RaceAIConfig{};

    // Half extents in the car's own space: x to the right, z forward. The side rays start outside
    // the front corners, the centre one 1 m beyond the nose.
    const engine::Bounds& bounds = Car()->Bounds();
    const float w = bounds.Size().x * 0.5f;
    const float l = bounds.Size().z * 0.5f;
    const float h = RaceAIConfig.HitPointHeight;
    mainHitPoints_[0] = Vec3(-(w + RaceAIConfig.OffsetForMainHitPoints), h, l);
    mainHitPoints_[1] = Vec3(w + RaceAIConfig.OffsetForMainHitPoints, h, l);
    mainHitPoints_[2] = Vec3(bounds.center.x, h, l + 1.0f);
    for (int k = 0; k < 3; ++k) {
        const Vec3 o = mainHitPoints_[k];
        // The side rays lean inwards. With an origin at x = -1.2, a factor of 0.5 and a hit
        // distance of 20, the direction is (0.6, 0, 20), so 20 m ahead the ray is at x = -0.6. The
        // centre ray runs almost straight.
        mainHitDirections_[k] = Vec3(-o.x * RaceAIConfig.OffsetForMainHitDirections, 0.0f,
                                     RaceAIConfig.ObstacleHitDistance)
                                    .Normalized();
    }
    additionalHitPoints_[0] = Vec3(-(w + RaceAIConfig.OffsetForAdditionalHitPoints), h, -l);
    additionalHitPoints_[1] = Vec3(w + RaceAIConfig.OffsetForAdditionalHitPoints, h, -l);

    // A car that starts beside the line (a grid two abreast) keeps its side at first rather
    // than steering across its neighbour to reach the line.
    const Vexa::AIPath::RoutePoint& start = ProgressPoint();
    // A route point without a usable direction has no sideways axis, so the offset stays 0.
    // Otherwise a car 2.5 m left of the line, with a left zone of 2 m, starts at -2.
    if (start.Direction.SqrMagnitude() > 0.5f) {
        const Vec3 right = Vec3::Cross(Vec3::Up(), start.Direction).Normalized();
        const float lateral = Vec3::Dot(transform()->position() - start.Position, right);
        currentHorizontalOffset_ =
            Mathf::Clamp(lateral, -start.OvertakeZoneLeft, start.OvertakeZoneRight);
    }
}

void RaceAIControl::PhysicsStep() {
    if (HaltAtEnd()) return;
    TrackProgress();
    // No rays are cast while reversing, so the first forward step afterwards still works with the
    // hits from before.
    if (Reverse) {
        ReversingStep();
        return;
    }
    ForwardStep();
    UpdateMainHits();
    UpdateAdditionalHits();
}

// Aggressiveness first lifts the other car's speed towards the target, then the gap does the same,
// from nothing at 2 m to the full target at obstacleHitDistance + 2. For target 30, ahead 20,
// aggressiveness 0.5, gap 12 and hit distance 20, that is 20, then 25, then 27.5. The final
// minimum matters when the car ahead is faster than the target.
float RaceAIControl::SpeedBehind(float targetSpeed, float aheadSpeed, float distance,
                                 float aggressiveness, float obstacleHitDistance) {
    float v = aheadSpeed;
    v += (targetSpeed - v) * Mathf::Clamp01(aggressiveness);
    const float t =
        obstacleHitDistance > 0.0f ? Mathf::Clamp01((distance - 2.0f) / obstacleHitDistance) : 1.0f;
    v += (targetSpeed - v) * t;
    return std::fmin(targetSpeed, v);
}

float RaceAIControl::WantedOffset(const RayReport& rays, float current, float zoneLeft,
                                  float zoneRight, float offsetToTargetPoint) {
    // With both sides blocked the car goes to the side whose hit is farther off; a tie, or a zero
    // offsetToTargetPoint, sends it left.
    if (rays.frontLeft && rays.frontRight) {
        if (offsetToTargetPoint != 0.0f)
            return rays.frontLeftDistance < rays.frontRightDistance ? zoneRight : -zoneLeft;
        return -zoneLeft;
    }
    if (rays.frontLeft) return zoneRight;
    if (rays.frontRight) return -zoneLeft;
    if (rays.frontCentre) return current > 0.0f ? zoneRight : -zoneLeft;
    // Returns to the line only when the flank facing it is clear: at offset 1.5 the line lies to
    // the left, so the left ray decides. Otherwise the car holds its offset and does not turn into
    // whoever is beside it.
    if ((rays.rearLeftClear && current > 0.0f) || (rays.rearRightClear && current < 0.0f))
        return 0.0f;
    return current;
}

RaceAIControl::RayReport RaceAIControl::Report() const {
    RayReport r;
    r.frontLeft = mainHits_[0].collider != nullptr;
    r.frontRight = mainHits_[1].collider != nullptr;
    r.frontCentre = mainHits_[2].collider != nullptr;
    r.frontLeftDistance = mainHits_[0].distance;
    r.frontRightDistance = mainHits_[1].distance;
    r.rearLeftClear = additionalHits_[0].collider == nullptr;
    r.rearRightClear = additionalHits_[1].collider == nullptr;
    return r;
}

void RaceAIControl::ForwardStep() {
    LookAhead();
    const float k = AIDrivingRules::CornerSpeedFactor(AngleToPoint(turnPredictionPoint_.Position),
                                                      LookAngleSppedFactor());
    // With a minimum of 5, a limit of 45 and k = 0.5 this gives 25. A limit below the minimum is
    // lifted to the minimum here, and the fmin at SpeedControl brings it back down.
    float s = Mathf::Clamp(MinSpeed() + k * (SpeedLimit - MinSpeed()), MinSpeed(), MaxSpeed());
    if (const engine::Rigidbody* ahead = aheadRB_.Get())
        s = SpeedBehind(s, ahead->velocity().Magnitude(), distanceToAheadCollider_,
                        Aggressiveness(), ObstacleHitDistance());
    SpeedControl(std::fmin(SpeedLimit, s));

    const float zoneLeft = targetPoint_.OvertakeZoneLeft;
    const float zoneRight = targetPoint_.OvertakeZoneRight;
    const float wanted = WantedOffset(Report(), currentHorizontalOffset_, zoneLeft, zoneRight,
                                      OffsetToTargetPoint());
    // The nearer the car ahead, the quicker the sideways move: 5 m away with a hit distance of 20
    // gives 0.75, against a steady 0.2 with no car ahead.
    const float rate = aheadRB_ ? 1.0f - distanceToAheadCollider_ / ObstacleHitDistance() : 0.2f;
    const float step = rate * engine::Time::fixedDeltaTime() * ChangeHorizontalOffsetSpeed();
    currentHorizontalOffset_ = AIDrivingRules::MoveOffset(currentHorizontalOffset_, wanted, step);
    // The zones belong to the current target point, so an offset that fitted the last one may be
    // too wide for this one.
    currentHorizontalOffset_ = Mathf::Clamp(currentHorizontalOffset_, -zoneLeft, zoneRight);

    // Direction cross up points left, hence the minus sign that keeps positive offsets on the
    // right, as in StartUp.
    horizontalOffset_ = Vec3::Cross(targetPoint_.Direction.Normalized(), transform()->up()) *
                        (-currentHorizontalOffset_);
    SteerTowards(targetPoint_.Position + horizontalOffset_);
    StuckDetection(Vertical());
}

void RaceAIControl::UpdateMainHits() {
    const float now = engine::Time::time();
    // Leaving before the resets below keeps the last round's car and distance in use until the
    // next round.
    if (now - lastMainHitsTime_ < RaceAIConfig.MainHitDellayTime) return;
    aheadRB_ = nullptr;
    lastMainHitsTime_ = now;
    distanceToAheadCollider_ = kNoHit;
    const engine::Transform* tr = transform();
    for (int k = 0; k < 3; ++k) {
        const float length = k == 2 ? ObstacleHitDistance() * 0.5f : ObstacleHitDistance();
        engine::RaycastHit& hit = mainHits_[k];
        hit = engine::RaycastHit{};
        if (!engine::Physics::Raycast(tr->TransformPoint(mainHitPoints_[k]),
                                      tr->TransformDirection(mainHitDirections_[k]), hit, length,
                                      AiDetectionMask(), engine::QueryTriggerInteraction::UseGlobal,
                                      Car()->RB()))
            hit = engine::RaycastHit{};
        // The nearest hit decides. If it has no rigidbody, aheadRB_ ends up null even when another
        // ray found a car farther away, and no speed cap applies.
        if (hit.collider && hit.distance < distanceToAheadCollider_) {
            distanceToAheadCollider_ = hit.distance;
            aheadRB_ = hit.rigidbody;
        }
    }
}

void RaceAIControl::UpdateAdditionalHits() {
    const float now = engine::Time::time();
    if (now - lastAdditionalHitsTime_ < RaceAIConfig.AdditionalHitDellayTime) return;
    lastAdditionalHitsTime_ = now;
    const engine::Transform* tr = transform();
    // These rays start at the rear corners, so the car's length is added to reach as far past the
    // nose as the front ones: 20 + 4.5 for a 4.5 m car.
    const float length = ObstacleHitDistance() + Car()->Bounds().Size().z;
    for (int k = 0; k < 2; ++k) {
        engine::RaycastHit& hit = additionalHits_[k];
        hit = engine::RaycastHit{};
        if (!engine::Physics::Raycast(tr->TransformPoint(additionalHitPoints_[k]), tr->forward(),
                                      hit, length, AiDetectionMask(),
                                      engine::QueryTriggerInteraction::UseGlobal, Car()->RB()))
            hit = engine::RaycastHit{};
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::RaceAIControl)

/*
 * Drives a car along its path and measures how well it slides through the bends. Each physics step
 * may end early at the end of an open path; otherwise it moves the progress point, adds to the
 * slide figures and hands over to the reversing, held-slide or plain forward rule, which sets
 * pedals and steering. The forward rule slows for the car found by the last ray, which is cast
 * after driving, so that knowledge is at least a step old. StartUp must have succeeded first,
 * since the path is used here without a null check.
 */
#include "game/ai/DriftAIControl.h"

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
constexpr float kNoHit = 3.4028235e38f;
// The progress point lies in a bend when the path's heading turns by more than this over the
// 10 metres around it, and a car slides when its velocity is more than this far off its
// heading.
constexpr float kBendTurnDegrees = 8.0f;
constexpr float kBendHalfSpan = 5.0f;
constexpr float kSlideDegrees = 20.0f;
}  // namespace

void DriftAIControl::Reflect(engine::TypeBuilder<DriftAIControl>&) {}

void DriftAIControl::StartUp() {
    PositioningAIControl::StartUp();
    // The base leaves ready_ false when it finds no path or no config, and nothing below, Car()
    // included, may be touched then.
    if (!ready_) return;
    // The asset may have been taken over from the path and be of another config type; the cast
    // then gives null and the defaults apply.
    if (auto* asset = dynamic_cast<DriftAIConfigAsset*>(AIConfigAsset.Get()))
        DriftAIConfig = asset->DriftAIConfig;
    else
        DriftAIConfig = Vexa::DriftAIConfig{};
    const Vec3 size = Car()->Bounds().Size();
    // Half the longest side of the car plus half a metre: a longest side of 4.6 m gives 2.8 m.
    startPointDistance_ = std::fmax(size.x, std::fmax(size.y, size.z)) * 0.5f + 0.5f;
}

void DriftAIControl::PhysicsStep() {
    if (HaltAtEnd()) return;
    // Progress comes first because the slide figures and the driving rules sample the path around
    // it.
    TrackProgress();
    MeasureSlide();
    // Reversing skips the ray as well, so the last car ahead is kept until forward driving
    // resumes.
    if (Reverse) {
        ReversingStep();
        return;
    }
    if (DriftAIConfig.HoldSlide)
        HoldSlideStep();
    else
        ForwardStep();
    UpdateHit();
}

// With look angle 30, a corner of 40 degrees and c = -0.5, a velocity angle of 5 gives the
// handbrake and no throttle, while one of 20 counts as sliding already and gives plain braking of
// -0.5.
DriftAIControl::Pedals DriftAIControl::SlidePedals(float c, float angle, float lookAngle,
                                                   float velocityAngle) {
    Pedals p;
    // Either way round a slide is a slide: the magnitude of the velocity angle counts.
    if (std::fabs(angle) > lookAngle && std::fabs(velocityAngle) < 15.0f) {
        // Between -0.1 and 0 the car merely coasts: no handbrake, and the clamp below gives zero
        // throttle.
        p.handBrake = c < -0.1f;
        p.vertical = Mathf::Clamp01(c);
    } else {
        p.vertical = Mathf::Clamp(c, -1.0f, 1.0f);
        p.handBrake = false;
    }
    return p;
}

void DriftAIControl::ForwardStep() {
    CarController* car = Car();
    const float speed = car->CurrentSpeed();
    LookAhead();
    targetPointResult_ = (targetPoint_.Position + turnPredictionPoint_.Position) * 0.5f;

    const float a = AngleToPoint(targetPointResult_);
    const float k = AIDrivingRules::CornerSpeedFactor(a, LookAngleSppedFactor());
    // Factor 0 gives the lowest speed and 1 the highest: between 6 and 30 m/s, 0.5 gives 18.
    float s = Mathf::Clamp(MinSpeed() + k * (MaxSpeed() - MinSpeed()), MinSpeed(), MaxSpeed());
    if (const engine::Rigidbody* ahead = aheadRB_.Get()) {
        float v = ahead->velocity().Magnitude();
        const float t = ObstacleHitDistance() > 0.0f
                            ? Mathf::Clamp01(distanceToAheadRB_ / ObstacleHitDistance())
                            : 1.0f;
        // Blends from the other car's speed at no gap to the wanted speed at the ray's full reach:
        // 10 m/s ahead at half reach with 20 wanted gives 15. The minimum below keeps a faster car
        // ahead from raising the speed.
        v += (s - v) * t;
        s = std::fmin(s, v);
    }
    const float c = AIDrivingRules::SpeedRatio(std::fmin(s, SpeedLimit), speed);
    const Pedals pedals = SlidePedals(c, a, LookAngleSppedFactor(), car->VelocityAngle());
    handBrake_ = pedals.handBrake;
    SetVertical(pedals.vertical);
    horizontal_ = AIDrivingRules::Steering(a, car->Steer.MaxSteerAngle, SetSteerAngleMultiplayer());
    StuckDetection(1.0f);
}

float DriftAIControl::HoldThrottle(const Vexa::DriftAIConfig& config, float slideAngle,
                                   float speed) {
    // With base 0.5, a slide 10 degrees short at gain 0.02 and a speed 2 m/s short at gain 0.05,
    // the throttle is 0.5 + 0.2 + 0.1 = 0.8. The clamp means this rule never brakes.
    return Mathf::Clamp01(config.SlideThrottle +
                          config.SlideThrottleGain * (config.SlideAngle - slideAngle) +
                          config.SlideSpeedGain * (config.SlideSpeed - speed));
}

float DriftAIControl::SignedTurn(const Vec3& from, const Vec3& to) {
    // The raw difference can jump by a full circle: from heading 170 to -170 it is -340, which the
    // loops turn into a right turn of 20.
    float d = (std::atan2(to.x, to.z) - std::atan2(from.x, from.z)) * Mathf::Rad2Deg;
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

void DriftAIControl::HoldSlideStep() {
    CarController* car = Car();
    const Vexa::DriftAIConfig& cfg = DriftAIConfig;
    const float speed = car->CurrentSpeed();
    LookAhead();
    targetPointResult_ = (targetPoint_.Position + turnPredictionPoint_.Position) * 0.5f;
    const float a = AngleToPoint(targetPointResult_);
    const float steerToLine =
        AIDrivingRules::Steering(a, car->Steer.MaxSteerAngle, SetSteerAngleMultiplayer());
    const float at = ProgressDistance();
    const Vec3 here = AIPath->GetRoutePoint(at).Direction;
    // The nearer sample starts and ends the slide; the one twice as far only lowers the speed on
    // the straight in time for the bend.
    const float turn = SignedTurn(here, AIPath->GetRoutePoint(at + cfg.BendLookDistance).Direction);
    const float turnFar =
        SignedTurn(here, AIPath->GetRoutePoint(at + 2.0f * cfg.BendLookDistance).Direction);
    phaseSeconds_ += engine::Time::fixedDeltaTime();
    auto enter = [&](SlidePhase p) {
        phase_ = p;
        phaseSeconds_ = 0.0f;
    };

    if (phase_ == SlidePhase::Straight && std::fabs(turn) > cfg.BendTurnDegrees) {
        // The side is fixed for the whole slide, so a bend the other way is not taken up until the
        // phase has gone back to Straight.
        bendSign_ = turn > 0.0f ? 1.0f : -1.0f;
        enter(SlidePhase::Entry);
    }
    // The handbrake stays on until the tail is out (or its time is up).
    if (phase_ == SlidePhase::Entry &&
        (phaseSeconds_ >= cfg.HandBrakeSeconds ||
         -bendSign_ * car->VelocityAngle() >= cfg.EntryRelease * cfg.SlideAngle))
        enter(SlidePhase::Hold);
    // Leaving takes half the entry threshold, so a turn hovering near it does not flip the phases:
    // entered above 20 degrees, the slide ends below 10. The half second gives the hold time to
    // settle.
    if (phase_ == SlidePhase::Hold && phaseSeconds_ > 0.5f &&
        std::fabs(turn) < 0.5f * cfg.BendTurnDegrees)
        enter(SlidePhase::Straight);

    switch (phase_) {
        case SlidePhase::Straight: {
            // Down to the entry speed before a bend, else up to the path's speed.
            float s = std::fabs(turnFar) > cfg.BendTurnDegrees ? cfg.EntrySpeed : MaxSpeed();
            if (SpeedLimit > 0.0f) s = std::fmin(s, SpeedLimit);
            handBrake_ = false;
            SetVertical(AIDrivingRules::SpeedControl(s, speed));
            horizontal_ = steerToLine;
            break;
        }
        case SlidePhase::Entry:
            handBrake_ = true;
            SetVertical(0.0f);
            horizontal_ = bendSign_;
            break;
        case SlidePhase::Hold: {
            // In the bend's frame: the slide angle (the nose turned into the bend past the
            // velocity) and how far the car runs outside the line.
            const float slide = -bendSign_ * car->VelocityAngle();
            const Vec3 off = transform()->position() - ProgressPoint().Position;
            const Vec3 dir = ProgressPoint().Direction;
            // Heading along +z in a right bend, a car 2 m to the left has off.x = -2, which gives
            // 2 m outside.
            const float outside = -bendSign_ * (off.x * dir.z - off.z * dir.x);
            // The front wheels follow the velocity (opposite lock), turned in to open the
            // slide up to the wanted angle and to bring a wide car back to its line.
            const float intoBend = -cfg.CounterSteer * slide +
                                   cfg.SlideSteerGain * (cfg.SlideAngle - slide) +
                                   cfg.LineSteerGain * outside;
            handBrake_ = false;
            SetVertical(HoldThrottle(cfg, slide, speed));
            // Turns degrees in the bend's frame into a signed share of full lock. In a right bend
            // with CounterSteer 1, SlideSteerGain 0.5, a slide of 30 where 40 is wanted and no
            // offset, -30 + 5 = -25 degrees, or -0.5 at a 50 degree lock.
            horizontal_ =
                Mathf::Clamp(bendSign_ * intoBend / car->Steer.MaxSteerAngle, -1.0f, 1.0f);
            break;
        }
    }
    StuckDetection(1.0f);
}

void DriftAIControl::UpdateHit() {
    const float now = engine::Time::time();
    if (now - lastMainHitTime_ < HitDellayTime()) return;
    // Cleared before the cast, so a miss forgets the previous car.
    aheadRB_ = nullptr;
    lastMainHitTime_ = now;
    distanceToAheadRB_ = kNoHit;
    const engine::Transform* tr = transform();
    const engine::Rigidbody* body = Car()->RB();
    Vec3 u = body ? body->velocity() : Vec3::Zero();
    u = u.Magnitude() > 0.00001f ? u.Normalized() : Vec3::Zero();
    // Looks halfway between where the nose points and where the car moves, which differ in a
    // slide.
    const Vec3 d = (tr->forward() + u) * 0.5f;
    const Vec3 origin =
        tr->TransformPoint(Vec3(0.0f, HitPointHeight(), 0.0f)) + d * startPointDistance_;
    mainHit_ = engine::RaycastHit{};
    // Moving straight backwards cancels the sum to zero, which leaves no direction to cast along
    // and counts as a miss.
    if (d.SqrMagnitude() > 0.0f &&
        engine::Physics::Raycast(origin, d.Normalized(), mainHit_, ObstacleHitDistance(),
                                 AiDetectionMask(), engine::QueryTriggerInteraction::UseGlobal,
                                 body)) {
        distanceToAheadRB_ = mainHit_.distance;
        // A hit on something without a body leaves this null, and ForwardStep then does not slow
        // for it.
        aheadRB_ = mainHit_.rigidbody;
    } else {
        mainHit_ = engine::RaycastHit{};
    }
}

void DriftAIControl::MeasureSlide() {
    const Vec3 here = AIPath->GetRoutePoint(ProgressDistance() - kBendHalfSpan).Direction;
    const Vec3 ahead = AIPath->GetRoutePoint(ProgressDistance() + kBendHalfSpan).Direction;
    // The length tests reject the zero direction found at the end of an open path, which has no
    // heading to compare.
    const bool inBend = here.SqrMagnitude() > 0.5f && ahead.SqrMagnitude() > 0.5f &&
                        Vec3::Angle(here, ahead) >= kBendTurnDegrees;
    if (!inBend) {
        // Leaving a bend: it counts as held when the car slid through most of it.
        if (thisBendSeconds_ > 0.0f) {
            // Clearing the time below makes each bend count once, on leaving it. Sliding 2.5 s of
            // a 4 s bend counts as held; exactly 2 s does not.
            ++bends_;
            if (thisBendSlideSeconds_ > 0.5f * thisBendSeconds_) ++bendsHeld_;
        }
        thisBendSeconds_ = thisBendSlideSeconds_ = 0.0f;
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    bendSeconds_ += dt;
    thisBendSeconds_ += dt;
    // The speed test keeps a nearly standing car, whose direction of motion means little, from
    // adding slide time.
    if (std::fabs(Car()->VelocityAngle()) > kSlideDegrees && Car()->CurrentSpeed() > 3.0f) {
        bendSlideSeconds_ += dt;
        thisBendSlideSeconds_ += dt;
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::DriftAIControl)

#pragma once
// DriftAIControl: a showcase driver that slides through the corners of its path. It aims
// between two look-ahead points, picks its speed from the corner angle and a car ahead, and
// pulls the handbrake to start a slide when the corner is sharp and the car is not sliding.
// With the config's HoldSlide rule it drives a drift course instead: a handbrake yank at full
// lock on each bend's entry, then the slide held on the throttle round the bend.
#include "engine/physics/RaycastHit.h"
#include "game/ai/PositioningAIControl.h"

namespace engine {
class Rigidbody;
}

namespace Vexa {

class DriftAIControl : public PositioningAIControl {
    ENGINE_TYPE(DriftAIControl, Vexa::PositioningAIControl)
public:
    Vexa::DriftAIConfig DriftAIConfig;

    const char* Kind() const override { return "drift"; }
    void StartUp() override;

    engine::Vec3 TargetPointResult() const { return targetPointResult_; }
    engine::Rigidbody* AheadRB() const { return aheadRB_.Get(); }
    float DistanceToAheadRB() const { return distanceToAheadRB_; }
    float StartPointDistance() const { return startPointDistance_; }
    float ObstacleHitDistance() const { return DriftAIConfig.ObstacleHitDistance; }
    float HitPointHeight() const { return DriftAIConfig.HitPointHeight; }
    float HitDellayTime() const { return DriftAIConfig.HitDellayTime; }

    struct Pedals {
        float vertical = 0.0f;
        bool handBrake = false;
    };
    // Pedals for speed ratio c = wanted / current - 1 at corner angle `angle`: in a sharp
    // corner a car that is not sliding never brakes but pulls the handbrake instead.
    static Pedals SlidePedals(float c, float angle, float lookAngle, float velocityAngle);
    // The held-slide rule's throttle: more when the slide angle or the speed falls short of the
    // wanted one, less past it.
    static float HoldThrottle(const Vexa::DriftAIConfig& config, float slideAngle, float speed);
    // Heading change from one direction to another about the vertical, degrees; positive
    // turns right.
    static float SignedTurn(const engine::Vec3& from, const engine::Vec3& to);

    enum class SlidePhase { Straight, Entry, Hold };
    SlidePhase Phase() const { return phase_; }

    // Time in the path's bends, and the part of it spent sliding more than 20 degrees.
    float BendSeconds() const { return bendSeconds_; }
    float BendSlideSeconds() const { return bendSlideSeconds_; }
    // Bends passed, and those the car slid through for more than half their time.
    int Bends() const { return bends_; }
    int BendsHeld() const { return bendsHeld_; }

protected:
    void PhysicsStep() override;

private:
    void ForwardStep();
    void HoldSlideStep();
    void UpdateHit();
    void MeasureSlide();

    engine::Vec3 targetPointResult_;
    engine::Ref<engine::Rigidbody> aheadRB_;
    float distanceToAheadRB_ = 3.4028235e38f;
    engine::RaycastHit mainHit_{};
    float lastMainHitTime_ = 0.0f;
    float startPointDistance_ = 0.0f;
    float bendSeconds_ = 0.0f;
    float bendSlideSeconds_ = 0.0f;
    float thisBendSeconds_ = 0.0f;
    float thisBendSlideSeconds_ = 0.0f;
    int bends_ = 0;
    int bendsHeld_ = 0;
    SlidePhase phase_ = SlidePhase::Straight;
    float phaseSeconds_ = 0.0f;
    float bendSign_ = 0.0f;  // -1 for a left bend, +1 for a right one
};

}  // namespace Vexa

#pragma once
// Catapult: a swinging arm that flings every car lying in its cup toward a target above a
// landing hill, a few seconds after a car came in; then it swings back.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/world/LauncherState.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class Catapult : public engine::Behaviour {
    ENGINE_TYPE(Catapult, engine::Behaviour)

public:
    static constexpr float kReleaseAt = 0.8f;  // of the swing
    engine::Ref<engine::Transform> _forceTarget;
    engine::Ref<engine::Transform> _pusher;
    engine::Ref<engine::Transform> _targetRot;
    float _reload = 3.0f;
    float _launchDelay = 4.0f;
    float ScaleFactor = 2.0f;
    float _launchDuration = 2.5f;
    engine::Ref<engine::ParticleSystem> PS;
    engine::Ref<engine::AudioSource> AS;

    void Awake() override;
    void CarEntered(engine::Rigidbody* carRB);
    // The designer binding of a car detector: its argument is the car's body.
    void CarEnteredObject(engine::Object* carRB);
    void EmitParticles();
    void PlaySFX();
    // The push of the swing: toward the target, over the swing's length, by the size.
    engine::Vec3 PushVelocity() const;

    LauncherState State() const { return state_; }
    int Launches() const { return launches_; }
    float LastSpeed() const { return lastSpeed_; }

private:
    engine::Routine Launch();
    void GatherCars();
    void Swing(float p);
    engine::Vec3 startRot, endRot, carApplyForce;
    float Distance = 1.0f;
    engine::RoutineHandle launch_;
    bool isLaunching = false;
    std::vector<engine::Ref<engine::Rigidbody>> carsInCannon;
    LauncherState state_ = LauncherState::Idle;
    int launches_ = 0;
    float lastSpeed_ = 0.0f;
};

#pragma once
// CarCannon: the cars standing in front of its pusher are shot forward when the pusher slides
// out, a few seconds after the first one came in; then the pusher goes back.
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

class CarCannon : public engine::Behaviour {
    ENGINE_TYPE(CarCannon, engine::Behaviour)

public:
    engine::Ref<engine::Transform> _pusherTR;
    engine::Ref<engine::Transform> _pusherTarget;
    float _reload = 3.0f;
    float _launchDelay = 4.0f;
    float _launchDuration = 2.5f;
    engine::Ref<engine::ParticleSystem> PS;
    engine::Ref<engine::AudioSource> AS;

    void Awake() override;
    void CarEntered(engine::Rigidbody* carRB);
    // The designer binding of a car detector: its argument is the car's body.
    void CarEnteredObject(engine::Object* carRB);
    void EmitParticles();
    void PlaySFX();

    LauncherState State() const { return state_; }
    int Launches() const { return launches_; }
    float LastSpeed() const { return lastSpeed_; }
    const std::vector<engine::Ref<engine::Rigidbody>>& Cars() const { return carsInCannon; }

private:
    engine::Routine Launch();
    void PlacePusher(float p);
    engine::Vec3 startPusherPos, endPusherPos, carApplyForce;
    engine::RoutineHandle launch_;
    bool isLaunching = false;
    std::vector<engine::Ref<engine::Rigidbody>> carsInCannon;
    LauncherState state_ = LauncherState::Idle;
    int launches_ = 0;
    float lastSpeed_ = 0.0f;
};

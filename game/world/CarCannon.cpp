/*
 * Shoots cars by sliding a pusher out and setting their velocity along its stroke. The first call
 * to CarEntered starts the Launch coroutine, and cars that come in during its countdown join the
 * same shot. Once the pusher moves, isLaunching turns new cars away until it is back and the list
 * is cleared.
 */
#include "game/world/CarCannon.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/ParticleSystem.h"
#include "game/world/WorldReport.h"

void CarCannon::Reflect(engine::TypeBuilder<CarCannon>& t) {
    t.Field("_pusherTR", &CarCannon::_pusherTR)
        .Field("_pusherTarget", &CarCannon::_pusherTarget)
        .Field("_reload", &CarCannon::_reload)
        .Field("_launchDelay", &CarCannon::_launchDelay)
        .Field("_launchDuration", &CarCannon::_launchDuration)
        .Field("PS", &CarCannon::PS)
        .Field("AS", &CarCannon::AS)
        .Method("CarEntered", &CarCannon::CarEnteredObject);
}

void CarCannon::Awake() {
    WorldReport::Register();
    Launchers::ClampTimes("CarCannon", gameObject()->name, _launchDuration, _reload);
    if (!_pusherTR || !_pusherTarget) {
        engine::Log::Warning("CarCannon '{}' has no pusher or pusher target; it shoots nothing",
                             gameObject()->name);
        return;
    }
    startPusherPos = _pusherTR->position();
    endPusherPos = _pusherTarget->position();
    const engine::Vec3 stroke = endPusherPos - startPusherPos;
    // Despite its name this is a velocity, the one that covers the stroke in the launch time: 10
    // units in 2.5 s give a speed of 4.
    carApplyForce = stroke.Normalized() * (stroke.Magnitude() / _launchDuration);
}

void CarCannon::CarEnteredObject(engine::Object* carRB) {
    // An object that is not a Rigidbody casts to null, which CarEntered ignores.
    CarEntered(dynamic_cast<engine::Rigidbody*>(carRB));
}

void CarCannon::CarEntered(engine::Rigidbody* carRB) {
    if (isLaunching || !carRB || !_pusherTR) return;
    Launchers::AddCarOnce(carsInCannon, carRB);
    if (!launch_.IsRunning()) launch_ = StartCoroutine(Launch());
}

void CarCannon::EmitParticles() {
    if (PS) PS->Emit(13);
}

void CarCannon::PlaySFX() {
    if (AS) AS->Play();
}

void CarCannon::PlacePusher(float p) {
    // The clamp matters because the last frame of a slide usually carries p past 1 or below 0.
    _pusherTR->SetPosition(startPusherPos +
                           (endPusherPos - startPusherPos) * std::clamp(p, 0.0f, 1.0f));
}

engine::Routine CarCannon::Launch() {
    isLaunching = false;
    state_ = LauncherState::Counting;
    co_await engine::WaitForSeconds(_launchDelay);
    isLaunching = true;
    state_ = LauncherState::Launching;
    ++launches_;
    lastSpeed_ = (carApplyForce + engine::Vec3(0.0f, 1.0f, 0.0f)).Magnitude();
    EmitParticles();
    PlaySFX();
    float p = 0.0f;
    while (p < 1.0f) {
        p += engine::Time::deltaTime() / _launchDuration;
        PlacePusher(p);
        // Cars are driven for the first three quarters of the stroke and then fly free while the
        // pusher finishes. The velocity is set anew each frame, so nothing else can slow them
        // before that.
        if (p < 0.75f)
            for (auto& car : carsInCannon)
                if (car) car->SetVelocity(carApplyForce + engine::Vec3(0.0f, 1.0f, 0.0f));
        co_await engine::NextFrame{};
    }
    state_ = LauncherState::Returning;
    // The reload time is split into a rest of one quarter and a slide back of three quarters: 3 s
    // gives 0.75 s and 2.25 s.
    co_await engine::WaitForSeconds(_reload / 4.0f);
    p = 1.0f;
    while (p > 0.0f) {
        p -= engine::Time::deltaTime() / (0.75f * _reload);
        PlacePusher(p);
        co_await engine::NextFrame{};
    }
    isLaunching = false;
    carsInCannon.clear();
    state_ = LauncherState::Idle;
}

ENGINE_REGISTER(CarCannon)

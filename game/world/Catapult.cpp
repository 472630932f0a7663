/*
 * Throws cars by swinging this object from its starting rotation to a target rotation. CarEntered
 * starts the Launch coroutine, which counts down, gathers the cars around the cup, carries them
 * toward the target for part of the swing, releases them once and swings back. isLaunching refuses
 * new cars from the moment of firing until the arm has returned.
 */
#include "game/world/Catapult.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/ParticleSystem.h"
#include "game/vehicle/CarController.h"
#include "game/world/WorldReport.h"

namespace {
// Euler angles made positive, so a swing from 350 to 10 degrees goes the short way.
engine::Vec3 Positive(engine::Vec3 e) {
    for (int i = 0; i < 3; ++i)
        while (e[i] < 0.0f) e[i] += 360.0f;
    return e;
}
}  // namespace

void Catapult::Reflect(engine::TypeBuilder<Catapult>& t) {
    t.Field("_forceTarget", &Catapult::_forceTarget)
        .Field("_pusher", &Catapult::_pusher)
        .Field("_targetRot", &Catapult::_targetRot)
        .Field("_reload", &Catapult::_reload)
        .Field("_launchDelay", &Catapult::_launchDelay)
        .Field("ScaleFactor", &Catapult::ScaleFactor)
        .Field("_launchDuration", &Catapult::_launchDuration)
        .Field("PS", &Catapult::PS)
        .Field("AS", &Catapult::AS)
        .Method("CarEntered", &Catapult::CarEnteredObject);
}

void Catapult::Awake() {
    WorldReport::Register();
    Launchers::ClampTimes("Catapult", gameObject()->name, _launchDuration, _reload);
    startRot = Positive(transform()->eulerAngles());
    // Without a target rotation both ends are equal, so the arm stays still while the launch still
    // runs its course.
    endRot = _targetRot ? Positive(_targetRot->eulerAngles()) : startRot;
    if (!_pusher || !_forceTarget) {
        engine::Log::Warning("Catapult '{}' has no cup or target; it throws nothing",
                             gameObject()->name);
        return;
    }
    Distance = (_pusher->position() - _forceTarget->position()).Magnitude();
    carApplyForce = ((transform()->position() - _pusher->position()).Normalized() +
                     engine::Vec3(0.0f, 1.0f, 0.0f)) *
                    (Distance / _launchDuration);
}

engine::Vec3 Catapult::PushVelocity() const {
    if (!_pusher || !_forceTarget) return {};
    // The direction is taken from the cup's present position, so it follows the cup as it moves.
    // The speed is built from the distance measured once in Awake: 20 units over 2 s at a
    // ScaleFactor of 1 give 10.
    return (_forceTarget->position() - _pusher->position()).Normalized() *
           (Distance / _launchDuration * ScaleFactor);
}

void Catapult::CarEnteredObject(engine::Object* carRB) {
    CarEntered(dynamic_cast<engine::Rigidbody*>(carRB));
}

void Catapult::CarEntered(engine::Rigidbody* carRB) {
    if (isLaunching || !carRB || !_pusher) return;
    Launchers::AddCarOnce(carsInCannon, carRB);
    // A car that comes in during the countdown finds the routine running and does not restart the
    // wait.
    if (!launch_.IsRunning()) launch_ = StartCoroutine(Launch());
}

void Catapult::EmitParticles() {
    if (PS) PS->Emit(13);
}

void Catapult::PlaySFX() {
    if (AS) AS->Play();
}

void Catapult::GatherCars() {
    // Every car lying in the cup when it fires, whether or not it came through the detector.
    carsInCannon.clear();
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(_pusher->position(), 4.0f * ScaleFactor)) {
        // One car can turn up through several of its colliders, so bodies are added through
        // AddCarOnce.
        auto* car = c->gameObject()->GetComponentInParent<Vexa::CarController>();
        auto* body = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
        if (!body) continue;
        Launchers::AddCarOnce(carsInCannon, body);
    }
}

void Catapult::Swing(float p) {
    // Each Euler angle is interpolated on its own, and the clamp stops the arm at its end when a
    // frame overshoots.
    transform()->SetEulerAngles(startRot + (endRot - startRot) * std::clamp(p, 0.0f, 1.0f));
}

engine::Routine Catapult::Launch() {
    isLaunching = false;
    state_ = LauncherState::Counting;
    co_await engine::WaitForSeconds(_launchDelay);
    isLaunching = true;
    state_ = LauncherState::Launching;
    ++launches_;
    EmitParticles();
    PlaySFX();
    GatherCars();
    // The velocity must be worked out before the loop below, which already moves the cars one
    // frame's step ahead of the first swing.
    carApplyForce = PushVelocity();
    float dt = engine::Time::deltaTime();
    for (auto& car : carsInCannon)
        if (car) {
            car->SetPosition(car->position() + carApplyForce * dt);
            car->SetInterpolation(engine::RigidbodyInterpolation::Extrapolate);
        }
    bool released = false;
    float p = 0.0f;
    while (p < 1.0f) {
        dt = engine::Time::deltaTime();
        p += dt / _launchDuration;
        Swing(p);
        carApplyForce = PushVelocity();
        // Until the release point the cars are carried: each frame gets a new direction, a
        // position step and a matching velocity.
        if (p < kReleaseAt) {
            for (auto& car : carsInCannon)
                if (car) {
                    car->SetPosition(car->position() + carApplyForce * dt);
                    car->SetVelocity(carApplyForce);
                }
        } else if (!released) {
            // The flag lets the release happen in one frame only; later frames move just the arm
            // and leave the cars to physics.
            released = true;
            // A push of (0, 6, 8) at a ScaleFactor of 1 becomes (0, 8.1, 8) * 0.45 = (0, 3.645,
            // 3.6).
            const engine::Vec3 v =
                (carApplyForce + engine::Vec3(0.0f, 2.1f, 0.0f)) * (ScaleFactor * 0.45f);
            lastSpeed_ = v.Magnitude();
            for (auto& car : carsInCannon)
                if (car) car->SetVelocity(v);
        }
        co_await engine::NextFrame{};
    }
    state_ = LauncherState::Returning;
    co_await engine::WaitForSeconds(_reload / 4.0f);
    p = 1.0f;
    while (p > 0.0f) {
        // After a quarter of the reload time at rest, the arm takes the other three quarters to
        // swing back, with p running from 1 down to 0.
        p -= engine::Time::deltaTime() / (0.75f * _reload);
        Swing(p);
        co_await engine::NextFrame{};
    }
    // Cars are accepted again only from here, and the emptied list keeps this shot's bodies out of
    // the next one.
    isLaunching = false;
    carsInCannon.clear();
    state_ = LauncherState::Idle;
}

ENGINE_REGISTER(Catapult)

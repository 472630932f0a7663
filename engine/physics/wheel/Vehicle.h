#pragma once
// Vehicle: the enabled WheelColliders of one body, simulated together once per physics step.
// WheelSystem: the one physics step listener behind every wheel; it keeps the vehicles, moves
// a wheel when its attached Rigidbody changes and steps each vehicle.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/physics/IPhysicsStepListener.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::phys {
class PhysicsWorld;
struct MovingBody;
}  // namespace engine::phys

namespace engine::wheel {

// A vehicle at rest sleeps with its body: its wheels keep their last contact and suspension
// state, cast nothing and solve no tyres. It falls asleep after kRestTime with the body's
// speed and spin under kRestSpeed / kRestSpin, every wheel on the ground and barely turning
// and no wheel setting (drive, brake, steer or any other) changing. It wakes, before the
// step's wheel work so that step runs in full, when:
//  - the body is woken by the world (a contact, a teleport, a velocity set by code, WakeUp)
//    or a push larger than kAbsorbedPush waits for it (smaller ones are taken by the tyres);
//  - a wheel setting changes, a wheel joins or leaves, the body's mass, gravity or the
//    world's gravity changes, or a wheel's transform moves;
//  - the ground under a wheel is destroyed, disabled or moved, or any body moves into the
//    box of the body and the wheels' reach;
//  - Physics::wheelVehiclesSleep is switched off, or the body's sleepThreshold is 0.
class Vehicle {
public:
    explicit Vehicle(Rigidbody* body) : key_(body), body_(body) {}
    Rigidbody* key() const { return key_; }
    Rigidbody* body() const { return body_.Get(); }
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    void Add(WheelCollider* w);
    void Remove(WheelCollider* w);
    void Rebind(Rigidbody* body) { body_ = body; }
    void Simulate(float dt, std::span<const phys::MovingBody> movers);
    // While asleep: asks the memory system for what the next Simulate reads, so that the
    // wake checks of consecutive vehicles overlap instead of waiting for one line at a time.
    void Prefetch() const;
    bool asleep() const { return asleep_; }
    int timesAsleep() const { return timesAsleep_; }
    float lastWokeTime() const { return lastWokeTime_; }  // Time::time(); -1: never

    static constexpr float kRestTime = 1.0f;    // s
    static constexpr float kRestSpeed = 0.02f;  // m/s, body and wheel rims
    static constexpr float kRestSpin = 0.02f;   // rad/s
    // Pushes on a sleeping body below this share of its weight (force, and torque per metre)
    // are held by its tyres without waking it.
    static constexpr float kAbsorbedPush = 0.01f;

private:
    bool StaysAsleep(phys::PhysicsWorld& world, std::span<const phys::MovingBody> movers);
    void FallAsleep(phys::PhysicsWorld& world, std::span<const Vec3> castFrom,
                    std::span<const Vec3> castTo, float reach);
    void Wake();

    Rigidbody* key_;  // null: wheels without a body
    Ref<Rigidbody> body_;
    std::vector<WheelCollider*> wheels_;
    bool asleep_ = false;
    bool changed_ = true;  // wheels joined or left since the last step
    float restTime_ = 0.0f;
    int timesAsleep_ = 0;
    float lastWokeTime_ = -1.0f;
    // Taken when it fell asleep: the box moving bodies must stay out of, and the body's
    // settings.
    Vec3 reachMin_, reachMax_;
    Vec3 sleptGravity_;
    float sleptMass_ = 0.0f;
    bool sleptUseGravity_ = true;
    // Where the body's state lives, taken when it fell asleep (for Prefetch only: a stale
    // address costs a wasted fetch, nothing more).
    static constexpr size_t kBodyLines = 6;
    std::array<const void*, kBodyLines> bodyLines_{};
};

class WheelSystem final : public IPhysicsStepListener {
public:
    static void Join(WheelCollider* w);
    static void Leave(WheelCollider* w);

    void OnPhysicsStep(float dt) override;

    ~WheelSystem() override;  // out of line: phys::MovingBody is complete only in the .cpp

private:
    WheelSystem();
    static WheelSystem& Instance();
    void Describe(nlohmann::json& out) const;
    Vehicle* VehicleOf(Rigidbody* body);
    // The wheel's attachedRigidbody, cached in its state.
    static Rigidbody* BodyOf(WheelCollider* w);
    void Drop(Vehicle* v);
    size_t wheelCount_ = 0;
    std::vector<std::unique_ptr<Vehicle>> vehicles_;  // in the order they appeared
    std::vector<WheelCollider*> moving_;
    std::vector<phys::MovingBody> movers_;
};

}  // namespace engine::wheel

#pragma once
// Vehicle: the enabled WheelColliders of one body, simulated together once per physics step.
// WheelSystem: the one physics step listener behind every wheel; it keeps the vehicles, moves
// a wheel when its attached Rigidbody changes and steps each vehicle.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/IPhysicsStepListener.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::wheel {

class Vehicle {
public:
    explicit Vehicle(Rigidbody* body) : key_(body), body_(body) {}
    Rigidbody* key() const { return key_; }
    Rigidbody* body() const { return body_.Get(); }
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    void Add(WheelCollider* w);
    void Remove(WheelCollider* w);
    void Rebind(Rigidbody* body) { body_ = body; }
    void Simulate(float dt);

private:
    Rigidbody* key_;  // null: wheels without a body
    Ref<Rigidbody> body_;
    std::vector<WheelCollider*> wheels_;
};

class WheelSystem final : public IPhysicsStepListener {
public:
    static void Join(WheelCollider* w);
    static void Leave(WheelCollider* w);

    void OnPhysicsStep(float dt) override;

private:
    static WheelSystem& Instance();
    Vehicle* VehicleOf(Rigidbody* body);
    void Drop(Vehicle* v);
    size_t wheelCount_ = 0;
    std::vector<std::unique_ptr<Vehicle>> vehicles_;  // in the order they appeared
    std::vector<WheelCollider*> moving_;
};

}  // namespace engine::wheel

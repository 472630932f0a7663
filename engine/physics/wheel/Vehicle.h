#pragma once
// Vehicle: the enabled WheelColliders of one body, simulated together once per physics step
// (the first of its wheels to be called does the work). Wheels join the vehicle of their
// attached Rigidbody when enabled and move when that changes.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::wheel {

class Vehicle {
public:
    // The vehicle of `body` (null: wheels without a body), made when missing.
    static Vehicle* Of(Rigidbody* body);
    void Add(WheelCollider* w);
    // Drops the vehicle once its last wheel leaves.
    void Remove(WheelCollider* w);

    Rigidbody* body() const { return body_.Get(); }
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }

    // Called by every wheel in the step; only the first call of a step simulates.
    void Step(float dt);
    void AfterStep() { solved_ = false; }

private:
    explicit Vehicle(Rigidbody* body);
    void Simulate(float dt);

    Rigidbody* key_;
    Ref<Rigidbody> body_;
    std::vector<WheelCollider*> wheels_;
    bool solved_ = false;
};

}  // namespace engine::wheel

#pragma once
// PhysicsJointSetup: a fence, post or sign held to the world by a joint that gives way to a
// hard enough hit (its break force grows with its mass); snapping it scores chaos near it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ConfigurableJoint;
class Rigidbody;
}  // namespace engine

class PhysicsJointSetup : public engine::Behaviour {
    ENGINE_TYPE(PhysicsJointSetup, engine::Behaviour)

public:
    static constexpr float kBreakPerKg = 300.0f;
    float mass = 100.0f;
    int angleLimit = 0;

    void Awake() override;
    void OnJointBreak(float breakForce) override;
    bool IsBroken() const { return broken_; }
    engine::ConfigurableJoint* Joint() const { return joint.Get(); }

private:
    engine::Ref<engine::ConfigurableJoint> joint;
    engine::Ref<engine::Rigidbody> rb;
    bool broken_ = false;
};

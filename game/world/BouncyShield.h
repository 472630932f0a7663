#pragma once
// BouncyShield: a kicker wall. A body that hits it is thrown up and on toward a target point;
// a stunt car that hits it ends its stunt run (and is paid for it).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class Transform;
}

class BouncyShield : public engine::Behaviour {
    ENGINE_TYPE(BouncyShield, engine::Behaviour)

public:
    engine::Ref<engine::Transform> fromDirection;
    engine::Ref<engine::Transform> toDirection;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // The kick a body at `at` gets, under the world's gravity.
    engine::Vec3 KickVelocity(const engine::Vec3& at) const;
    int Kicks() const { return kicks_; }
    float LastSpeed() const { return lastSpeed_; }

private:
    engine::Vec3 laucnhDir;
    int kicks_ = 0;
    float lastSpeed_ = 0.0f;
};

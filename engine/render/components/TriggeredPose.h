#pragma once
// TriggeredPose: a two-pose animation played from the Animator beside it (a door leaf, a
// folding arm). Its `forwardTrigger` moves the object from its rest pose (its local pose when
// created) to the rest pose moved by `positionOffset` and turned by `rotationOffset` (Euler
// degrees, after the rest rotation); its `backTrigger` moves it back. A move takes `duration`
// seconds of game time divided by the animator's speed and eases in and out; a trigger that
// arrives mid-move turns it round from where it is. Without an animator it stays at rest.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class Animator;

class TriggeredPose final : public Behaviour {
    ENGINE_TYPE(TriggeredPose, Behaviour)

    std::string forwardTrigger = "Open";
    std::string backTrigger = "Close";
    Vec3 positionOffset = Vec3::Zero();
    Vec3 rotationOffset = Vec3::Zero();
    float duration = 0.6f;

    // 0 at rest, 1 in the moved pose (before easing).
    float Progress() const { return progress_; }
    // Whether the last trigger asked for the moved pose.
    bool Forward() const { return target_ > 0.5f; }

    void Awake() override;
    void Update() override;

private:
    void Apply();

    Ref<Animator> animator_;
    Vec3 restPosition_ = Vec3::Zero();
    Quat restRotation_ = Quat::Identity();
    Quat movedRotation_ = Quat::Identity();
    float progress_ = 0.0f;
    float target_ = 0.0f;
};

}  // namespace engine

/*
 * Moves an object between two local poses derived from the pose it has in Awake. Update turns
 * triggers into a target of 0 or 1 and steps a linear progress towards it; Apply eases that
 * progress and writes the transform.
 */
#include "engine/render/components/TriggeredPose.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Animator.h"

namespace engine {

ENGINE_REGISTER(TriggeredPose)

void TriggeredPose::Reflect(TypeBuilder<TriggeredPose>& t) {
    t.Field("forwardTrigger", &TriggeredPose::forwardTrigger)
        .Field("backTrigger", &TriggeredPose::backTrigger)
        .Field("positionOffset", &TriggeredPose::positionOffset)
        .Field("rotationOffset", &TriggeredPose::rotationOffset)
        .Field("duration", &TriggeredPose::duration);
}

void TriggeredPose::Awake() {
    animator_ = GetComponent<Animator>();
    if (!animator_)
        Log::Warning("TriggeredPose on '{}' has no Animator beside it; it stays at rest",
                     gameObject()->name);
    restPosition_ = transform()->localPosition();
    restRotation_ = transform()->localRotation();
    // The turned rotation is fixed here, so later changes to rotationOffset have no effect,
    // whereas positionOffset is read on every Apply.
    movedRotation_ = restRotation_ * Quat::Euler(rotationOffset);
}

void TriggeredPose::Update() {
    Animator* animator = animator_.Get();
    if (!animator) return;
    // Triggers are consumed before the early returns, so one that arrives while the animator is
    // stopped still sets the target. If both are pending, the back trigger wins because it is
    // tested last.
    if (animator->ConsumeTrigger(forwardTrigger)) target_ = 1.0f;
    if (animator->ConsumeTrigger(backTrigger)) target_ = 0.0f;
    if (progress_ == target_) return;
    if (animator->speed <= 0.0f) return;  // a stopped animator holds its pose
    if (duration <= 0.0f) {
        progress_ = target_;  // a move of no length is a jump
    } else {
        // With duration 0.6, speed 2 and a 0.03 s frame, the step is 0.1. The clamps below land
        // exactly on the target, which lets the equality test above end the move.
        const float step = Time::deltaTime() * animator->speed / duration;
        progress_ = target_ > progress_ ? std::min(target_, progress_ + step)
                                        : std::max(target_, progress_ - step);
    }
    Apply();
}

void TriggeredPose::Apply() {
    const float p = progress_;
    // Smoothstep: 0.25 becomes 0.15625, 0.5 stays 0.5, and the slope is zero at both ends.
    const float eased = p * p * (3.0f - 2.0f * p);
    transform()->SetLocalPosition(restPosition_ + positionOffset * eased);
    transform()->SetLocalRotation(Quat::Slerp(restRotation_, movedRotation_, eased));
}

}  // namespace engine

#pragma once
// DelayCall: runs an action after a number of unscaled seconds (so also while the game is
// paused) on a carrier object that survives scene loads. The carrier is destroyed once the
// call has run.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DelayCall : public engine::Behaviour {
    ENGINE_TYPE(DelayCall, engine::Behaviour)

    // A new carrier object with a DelayCall that runs `action` after `waitTime` unscaled
    // seconds. With a `target`, the call does nothing once the target is destroyed.
    static engine::GameObject* StartDelayCall(float waitTime, std::function<void()> action,
                                              engine::Object* target = nullptr);

    void StartDelay(float waitTime, std::function<void()> action, engine::Object* target = nullptr);

private:
    engine::Routine Delay(float waitTime, std::function<void()> action,
                          engine::Ref<engine::Object> target, bool hasTarget);
};

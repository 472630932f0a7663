/*
 * Chains three steps: a static call builds the carrier, StartDelay cleans up the wait time, and a
 * coroutine on the carrier waits, runs the action and destroys its own object.
 */
#include "game/services/DelayCall.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

void DelayCall::Reflect(engine::TypeBuilder<DelayCall>&) {}

engine::GameObject* DelayCall::StartDelayCall(float waitTime, std::function<void()> action,
                                              engine::Object* target) {
    auto* go = engine::GameObject::Create("DelayCall");
    go->AddComponent<DelayCall>()->StartDelay(waitTime, std::move(action), target);
    return go;
}

void DelayCall::StartDelay(float waitTime, std::function<void()> action, engine::Object* target) {
    engine::DontDestroyOnLoad(gameObject());
    // NaN, infinite and negative waits all become zero.
    if (!std::isfinite(waitTime) || waitTime < 0.0f) waitTime = 0.0f;
    // Whether a target was given is passed separately, since a null reference alone cannot tell a
    // destroyed target from none. Without the flag, calls that have no target would not run.
    StartCoroutine(
        Delay(waitTime, std::move(action), engine::Ref<engine::Object>(target), target != nullptr));
}

engine::Routine DelayCall::Delay(float waitTime, std::function<void()> action,
                                 engine::Ref<engine::Object> target, bool hasTarget) {
    co_await engine::WaitForSecondsRealtime{waitTime};
    if (action && (!hasTarget || target)) action();
    engine::Object::Destroy(gameObject());
}

ENGINE_REGISTER(DelayCall)

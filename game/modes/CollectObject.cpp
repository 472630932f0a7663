/*
 * Tracks one pickup from shown to collected and back. CarEnter counts the car's colliders and
 * normally passes straight on to PlayerEnter, which hides the pickup and reports it to the
 * manager; CarExit brings the count down and ends a hold at zero.
 */
#include "game/modes/CollectObject.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/modes/CollectorManager.h"

void CollectObject::Reflect(engine::TypeBuilder<CollectObject>& t) {
    t.Field("canBeUsed", &CollectObject::canBeUsed);
}

namespace {
// Physics steps after a pickup comes back in which an entry is the car already inside it.
constexpr uint64_t kHoldSteps = 3;
}  // namespace

void CollectObject::Activate(bool holdIfCarInside) {
    canBeUsed = true;
    carInside_ = 0;
    holding_ = false;
    holdWindow_ = holdIfCarInside;
    activatedStep_ = engine::Time::fixedStepCount();
    gameObject()->SetActive(true);
}

void CollectObject::Deactivate() {
    carInside_ = 0;
    holding_ = false;
    gameObject()->SetActive(false);
}

void CollectObject::PlayerEnter() {
    if (!canBeUsed) return;
    canBeUsed = false;
    // Hiding comes before Collect: the last pickup ends the run, which reactivates this same
    // object inside that call, and a later Deactivate would hide it again.
    Deactivate();
    if (CollectorManager* manager = CollectorManager::Instance.Get()) manager->Collect(this);
}

void CollectObject::CarEnter() {
    ++carInside_;
    if (holding_) return;
    // Activated at step 100, an entry at step 103 holds, one at 104 collects.
    if (holdWindow_ && engine::Time::fixedStepCount() - activatedStep_ <= kHoldSteps) {
        holding_ = true;
        return;
    }
    PlayerEnter();
}

void CollectObject::CarExit() {
    carInside_ = std::max(0, carInside_ - 1);
    if (carInside_ == 0) holding_ = false;
}

ENGINE_REGISTER(CollectObject)

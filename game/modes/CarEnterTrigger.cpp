/*
 * Keeps one collider count per reporter and publishes the largest as playerCollidersIn. Enter,
 * exit and forget edit the list and then go through Changed, which recomputes the number before
 * telling the linked points.
 */
#include "game/modes/CarEnterTrigger.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "game/modes/DeliveryPoint.h"
#include "game/modes/TriggerPOI.h"

void CarEnterTrigger::Reflect(engine::TypeBuilder<CarEnterTrigger>& t) {
    t.Field("deliveryPoint", &CarEnterTrigger::deliveryPoint)
        .Field("triggerPOI", &CarEnterTrigger::triggerPOI);
}

void CarEnterTrigger::SetupDeliveryTrigger(DeliveryPoint* dp) {
    deliveryPoint = dp;
}

void CarEnterTrigger::PlayerEnter(const void* reporter) {
    auto it = std::find_if(counts_.begin(), counts_.end(),
                           [&](const Count& c) { return c.reporter == reporter; });
    if (it == counts_.end())
        counts_.push_back({reporter, 1});
    else
        ++it->in;
    Changed();
}

void CarEnterTrigger::PlayerExit(const void* reporter) {
    auto it = std::find_if(counts_.begin(), counts_.end(),
                           [&](const Count& c) { return c.reporter == reporter; });
    // An exit with no matching entry is ignored, but Changed still runs.
    if (it != counts_.end() && it->in > 0) --it->in;
    Changed();
}

void CarEnterTrigger::Forget(const void* reporter) {
    counts_.erase(std::remove_if(counts_.begin(), counts_.end(),
                                 [&](const Count& c) { return c.reporter == reporter; }),
                  counts_.end());
    Changed();
}

void CarEnterTrigger::ResetCount() {
    // Unlike the other edits, a reset does not notify the linked points.
    counts_.clear();
    playerCollidersIn = 0;
}

void CarEnterTrigger::Changed() {
    int in = 0;
    // Takes the maximum, not the sum: two reporters that each saw the same 2 colliders give 2, not
    // 4. An empty list gives 0.
    for (const Count& c : counts_) in = std::max(in, c.in);
    playerCollidersIn = in;
    if (DeliveryPoint* dp = deliveryPoint.Get()) dp->UpdatePlayerEnter();
    if (TriggerPOI* poi = triggerPOI.Get()) poi->UpdatePlayerEnter();
}

ENGINE_REGISTER(CarEnterTrigger)

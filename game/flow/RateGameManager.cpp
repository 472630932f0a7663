/*
 * Gates the rating request by game time and a stored flag. RequestRating only answers and logs;
 * OnRateCompleted is what sets the flag.
 */
#include "game/flow/RateGameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"

bool RateGameManager::HasRated() {
    return engine::Prefs::GetInt(kRatedKey, 0) == 1;
}

bool RateGameManager::RequestRating() {
    // At 359 s the answer is no; from 360 s on the stored flag decides.
    if (engine::Time::time() < SEC_TO_ASK_RATE) return false;
    if (HasRated()) return false;
    engine::Log::Info("Rating: the review prompt is asked for");
    return true;
}

void RateGameManager::OnRateCompleted(bool success) {
    if (!success) {
        engine::Log::Info("Rating: the review flow did not complete; asked again later");
        return;
    }
    engine::Prefs::SetInt(kRatedKey, 1);
}

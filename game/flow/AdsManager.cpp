/*
 * Answers with a constant: no advertisement is ever reported as showing.
 */
#include "game/flow/AdsManager.h"

bool AdsManager::IsInAd() {
    return false;
}

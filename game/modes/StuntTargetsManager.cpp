/*
 * Splits the scene's stunt targets into an active and a disabled list and moves targets between
 * them. InitialSpawn fills both lists once, and after that each collected target triggers one swap
 * through SetTargetUsed. The same object also hands out the material for each reward tier.
 */
#include "game/modes/StuntTargetsManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/data/Material.h"
#include "game/modes/StuntTarget.h"

void StuntTargetsManager::Reflect(engine::TypeBuilder<StuntTargetsManager>& t) {
    t.Field("tier1Mat", &StuntTargetsManager::tier1Mat)
        .Field("tier2Mat", &StuntTargetsManager::tier2Mat)
        .Field("tier3Mat", &StuntTargetsManager::tier3Mat)
        .Field("tier4Mat", &StuntTargetsManager::tier4Mat)
        .Field("activeStunts", &StuntTargetsManager::activeStunts);
}

engine::Material* StuntTargetsManager::TierMaterial(int tier) const {
    switch (tier) {
        case 1:
            return tier1Mat.Get();
        case 2:
            return tier2Mat.Get();
        case 3:
            return tier3Mat.Get();
        default:
            return tier4Mat.Get();
    }
}

bool StuntTargetsManager::ActivateRandomDisabled() {
    if (disabledTargets.empty()) return false;
    // The index is used unchecked, so this relies on Range leaving out its upper bound and on the
    // empty test above.
    const int i = engine::Random::Range(0, static_cast<int>(disabledTargets.size()));
    engine::Ref<StuntTarget> picked = disabledTargets[static_cast<size_t>(i)];
    disabledTargets.erase(disabledTargets.begin() + i);
    activeTargets.push_back(picked);
    if (picked) picked->ActivateStunt();
    return true;
}

void StuntTargetsManager::InitialSpawn() {
    allTargets.clear();
    activeTargets.clear();
    for (StuntTarget* t : engine::FindObjectsOfType<StuntTarget>(true)) allTargets.emplace_back(t);
    // The clamped value is written back to the field: 5 wanted with 3 targets becomes 3, so the
    // loop below never runs out of targets.
    activeStunts = std::clamp(activeStunts, 0, static_cast<int>(allTargets.size()));
    disabledTargets = allTargets;
    for (int i = 0; i < activeStunts; ++i) ActivateRandomDisabled();
    for (const auto& t : disabledTargets)
        if (t) t->DeactivateStunt();
}

// The replacement is drawn before the used target joins the disabled list, which is what keeps a
// target from replacing itself.
void StuntTargetsManager::SetTargetUsed(StuntTarget* target) {
    if (!target) return;
    auto it =
        std::find_if(activeTargets.begin(), activeTargets.end(),
                     [target](const engine::Ref<StuntTarget>& t) { return t.Get() == target; });
    if (it != activeTargets.end()) activeTargets.erase(it);
    // With every target active there is none to swap in: the used one just goes.
    ActivateRandomDisabled();
    disabledTargets.emplace_back(target);
    target->DeactivateStunt();
}

ENGINE_REGISTER(StuntTargetsManager)

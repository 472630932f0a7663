/*
 * Colours a bonus target by its reward and pays that reward once per activation: the targets
 * manager arms it, the car's entry pays through the stunt manager, and the targets manager then
 * disarms it.
 */
#include "game/modes/StuntTarget.h"

#include "engine/core/Reflect.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/modes/StuntManager.h"
#include "game/modes/StuntTargetsManager.h"

void StuntTarget::Reflect(engine::TypeBuilder<StuntTarget>& t) {
    t.Field("ScoreReward", &StuntTarget::ScoreReward);
}

int StuntTarget::Tier(int reward) {
    return reward < 1500 ? 1 : reward < 2500 ? 2 : reward < 5000 ? 3 : 4;
}

void StuntTarget::Start() {
    const StuntTargetsManager* targets = StuntTargetsManager::Instance.Get();
    if (!targets) {
        gameObject()->SetActive(false);
        return;
    }
    if (engine::Material* m = targets->TierMaterial(Tier(ScoreReward)))
        if (auto* renderer = GetComponentInChildren<engine::MeshRenderer>(true))
            renderer->SetSharedMaterial(m);
}

void StuntTarget::ActivateStunt() {
    gameObject()->SetActive(true);
    canBeUsed = true;
}

void StuntTarget::DeactivateStunt() {
    canBeUsed = false;
    gameObject()->SetActive(false);
}

// The bonus is paid before the target is handed back, because SetTargetUsed ends in
// DeactivateStunt, which clears canBeUsed; a further entry then stops at the first check.
void StuntTarget::PlayerEnter() {
    if (!canBeUsed) return;
    StuntManager* stunts = StuntManager::Instance.Get();
    if (!stunts) return;
    stunts->StuntReward(ScoreReward);
    stunts->NoteTargetCollected(gameObject()->name);
    if (StuntTargetsManager* targets = StuntTargetsManager::Instance.Get())
        targets->SetTargetUsed(this);
}

ENGINE_REGISTER(StuntTarget)

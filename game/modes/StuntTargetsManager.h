#pragma once
// StuntTargetsManager: keeps a fixed number of the scene's stunt targets active. A collected
// target is swapped for a random one of the disabled targets (never itself).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Material;
}
class StuntTarget;

class StuntTargetsManager : public engine::Behaviour {
    ENGINE_TYPE(StuntTargetsManager, engine::Behaviour)

    static inline Vexa::SceneInstance<StuntTargetsManager, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::Material> tier1Mat;
    engine::Ref<engine::Material> tier2Mat;
    engine::Ref<engine::Material> tier3Mat;
    engine::Ref<engine::Material> tier4Mat;
    std::vector<engine::Ref<StuntTarget>> allTargets;
    std::vector<engine::Ref<StuntTarget>> disabledTargets;
    std::vector<engine::Ref<StuntTarget>> activeTargets;
    int activeStunts = 3;

    void InitialSpawn();
    void SetTargetUsed(StuntTarget* target);
    engine::Material* TierMaterial(int tier) const;

    void Awake() override { Instance.Claim(this); }
    void Start() override { InitialSpawn(); }
    void OnDestroy() override { Instance.Release(this); }

private:
    // Moves a random disabled target to the active ones; false when none is disabled.
    bool ActivateRandomDisabled();
};

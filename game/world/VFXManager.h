#pragma once
// VFXManager: the scene's violence level applied to every ragdoll (0 hides them, 2 and 3
// splatter). ResourceManager: the shared effect templates of a scene.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Template;
}
class Ragdoll;

class VFXManager : public engine::Behaviour {
    ENGINE_TYPE(VFXManager, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<VFXManager, Vexa::InstanceRule::KeepFirst> Instance;
    // Until the settings say otherwise, the settings' own default.
    int ViolenceLevel = 3;
    std::vector<engine::Ref<Ragdoll>> ragdolls;

    void Awake() override;
    void OnDestroy() override { Instance.Release(this); }
    void SetNewViolenceLevel(int newLevel);
    void AddRagdoll(Ragdoll* rdoll);
    void RemoveRagdoll(Ragdoll* rdoll);
};

class ResourceManager : public engine::Behaviour {
    ENGINE_TYPE(ResourceManager, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<ResourceManager, Vexa::InstanceRule::KeepFirst> Instance;
    engine::Ref<engine::Template> BloodSplatterPS;
    engine::Ref<engine::Template> BushExplosionPS;

    void Awake() override { Instance.Claim(this); }
    void OnDestroy() override { Instance.Release(this); }
};

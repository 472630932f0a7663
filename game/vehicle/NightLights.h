#pragma once
// NightLights: placed in a night scene, it tells the cars that drive on their own (traffic,
// police) to switch their headlights on; see CarLivery.
#include "engine/core/GameObject.h"
#include "game/vehicle/SceneInstance.h"

namespace Vexa {

class NightLights : public engine::Behaviour {
    ENGINE_TYPE(NightLights, engine::Behaviour)
public:
    static inline SceneInstance<NightLights, InstanceRule::KeepLast> Instance;
    static bool Active() { return Instance.Get() != nullptr; }

protected:
    void Awake() override { Instance.Claim(this); }
    void OnDestroy() override { Instance.Release(this); }
};

}  // namespace Vexa

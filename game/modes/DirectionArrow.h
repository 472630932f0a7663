#pragma once
// DirectionArrow: a floating arrow that turns to look at its target (the next delivery point,
// or a race's next checkpoint). The first arrow of a scene stays; a later one removes itself.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Transform;
}

class DirectionArrow : public engine::Behaviour {
    ENGINE_TYPE(DirectionArrow, engine::Behaviour)

    static inline Vexa::SceneInstance<DirectionArrow, Vexa::InstanceRule::KeepFirst> Instance;

    engine::Ref<engine::Transform> Target;

    void SetTarget(engine::Transform* targ);
    void EnableArrow();
    void DisableArrow();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

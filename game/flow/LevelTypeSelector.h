#pragma once
// LevelTypeSelector: in a level, an object that belongs to one level type. At creation it
// switches its object on when the stored type is its own (or 10, every type) and removes
// itself otherwise; a negative type leaves it alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class LevelTypeSelector : public engine::Behaviour {
    ENGINE_TYPE(LevelTypeSelector, engine::Behaviour)

    int _activateType = -2;
    engine::Ref<engine::GameObject> toActivate;

    void Awake() override;
};

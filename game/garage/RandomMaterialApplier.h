#pragma once
// RandomMaterialApplier: on its first frame swaps one material of an object's renderers for a
// material drawn from a group, the same draw for every renderer of the object (props and
// parked cars that should not all look alike).
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
}

class MaterialRandomGroupSO : public engine::Asset {
    ENGINE_TYPE(MaterialRandomGroupSO, engine::Asset)
    std::vector<engine::Ref<engine::Material>> Materials;
};

class RandomMaterialApplier : public engine::Behaviour {
    ENGINE_TYPE(RandomMaterialApplier, engine::Behaviour)

    engine::Ref<engine::Material> _materialToReplace;
    engine::Ref<MaterialRandomGroupSO> _randomMaterialGroup;

    void Start() override;
};

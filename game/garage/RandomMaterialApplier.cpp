/*
 * Swaps one material for a random one across an object's renderers. Start draws once, before the
 * loop, and then replaces the matching slots in the MeshRenderers of the object and its children,
 * inactive ones included.
 */
#include "game/garage/RandomMaterialApplier.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"

void MaterialRandomGroupSO::Reflect(engine::TypeBuilder<MaterialRandomGroupSO>& t) {
    t.Field("Materials", &MaterialRandomGroupSO::Materials);
}

void RandomMaterialApplier::Reflect(engine::TypeBuilder<RandomMaterialApplier>& t) {
    t.Field("_materialToReplace", &RandomMaterialApplier::_materialToReplace)
        .Field("_randomMaterialGroup", &RandomMaterialApplier::_randomMaterialGroup);
}

ENGINE_REGISTER(MaterialRandomGroupSO)
ENGINE_REGISTER(RandomMaterialApplier)

void RandomMaterialApplier::Start() {
    if (!_randomMaterialGroup || _randomMaterialGroup->Materials.empty()) {
        engine::Log::Warning("RandomMaterialApplier '{}' has no materials to draw from",
                             gameObject()->name);
        return;
    }
    const auto& group = _randomMaterialGroup->Materials;
    // A look, not an outcome: the presentation stream.
    engine::Material* picked =
        group[engine::Random::Presentation().Range(0, static_cast<int>(group.size()))].Get();
    // An empty entry in the group leaves the object's look as it was.
    if (!picked) return;
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        std::vector<engine::Material*> shared = renderer->sharedMaterials();
        bool changed = false;
        // The null test keeps an unset _materialToReplace from matching empty slots. The vector is
        // a copy, so the swap reaches the renderer through SetSharedMaterials, which is called
        // only when a slot changed.
        for (engine::Material*& m : shared)
            if (m && m == _materialToReplace.Get()) {
                m = picked;
                changed = true;
            }
        if (changed) renderer->SetSharedMaterials(shared);
    }
}

/*
 * Paints one material slot of a mesh. Reading and writing the colour both go through LiveMaterial,
 * which runs CheckInit on first use, so callers need no setup call of their own.
 */
#include "game/garage/TunableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"

void TunableObject::Reflect(engine::TypeBuilder<TunableObject>& t) {
    t.Field("TuningType", &TunableObject::TuningType)
        .Field("changeMatIndex", &TunableObject::changeMatIndex);
}

ENGINE_REGISTER(TunableObject)

void TunableObject::CheckInit() {
    if (inited) return;
    // Set before the checks below, so a failed setup is neither tried nor logged a second time.
    inited = true;
    material = nullptr;
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!meshRenderer) {
        engine::Log::Warning("TunableObject '{}' has no MeshRenderer", gameObject()->name);
        return;
    }
    std::vector<engine::Material*> own = meshRenderer->materials();
    if (changeMatIndex < 0 || changeMatIndex >= static_cast<int>(own.size())) {
        engine::Log::Warning("TunableObject '{}': material slot {} of {} does not exist",
                             gameObject()->name, changeMatIndex, own.size());
        return;
    }
    material = own[changeMatIndex];
    if (material) startColor = material->color();
}

engine::Material* TunableObject::LiveMaterial() {
    CheckInit();
    // The copy belongs to the renderer: gone with it.
    return meshRenderer ? material : nullptr;
}

engine::Color TunableObject::GetColor() {
    engine::Material* m = LiveMaterial();
    return m ? m->color() : startColor;
}

void TunableObject::SetNewColor(const engine::Color& color) {
    if (engine::Material* m = LiveMaterial()) m->SetColor(color);
}

void TunableObject::RevertColor() {
    // startColor is passed by reference on purpose of order: if this is the first use, CheckInit
    // stores the material's colour in it before SetNewColor reads it. A copy taken here would
    // paint the initial white instead.
    SetNewColor(startColor);
}

void TunableObject::ApplyDefaultColor() {
    // From here on RevertColor returns to the present colour, no longer to the one the material
    // came with.
    startColor = GetColor();
}

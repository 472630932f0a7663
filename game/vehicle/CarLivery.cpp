/*
 * Replaces one shared material with another on the renderers below a car, and switches its main
 * lights on when the scene's night lights are active. Start repaints first and then launches the
 * light routine, which resumes a frame later. Repainting happens at most once per component,
 * guarded by a flag that later calls to Apply check.
 */
#include "game/vehicle/CarLivery.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/data/Material.h"
#include "game/presentation/CarLighting.h"
#include "game/vehicle/NightLights.h"

namespace Vexa {

void CarLivery::Panel::Reflect(engine::RecordBuilder<Panel>& r) {
    r.Field("Name", &Panel::Name).Field("Paint", &Panel::Paint);
}

void CarLivery::Reflect(engine::TypeBuilder<CarLivery>& t) {
    t.Field("PaintToReplace", &CarLivery::PaintToReplace)
        .Field("Paints", &CarLivery::Paints)
        .Field("Panels", &CarLivery::Panels)
        .Field("LightsAtNight", &CarLivery::LightsAtNight);
}

void CarLivery::Start() {
    Apply();
    if (LightsAtNight && NightLights::Active()) StartCoroutine(LightsOn());
}

void CarLivery::Apply() {
    if (applied_) return;
    // Set before the material check, so a missing PaintToReplace is reported once and not again on
    // later calls.
    applied_ = true;
    const engine::Material* old = PaintToReplace.Get();
    if (!old) {
        engine::Log::Warning("CarLivery on {}: no PaintToReplace; the car keeps its paint",
                             gameObject()->name);
        return;
    }
    // Empty entries are dropped before the draw, so it picks among real paints.
    std::vector<engine::Material*> paints;
    for (const auto& p : Paints)
        if (p) paints.push_back(p.Get());
    if (!paints.empty())
        chosen_ = paints[static_cast<size_t>(
            engine::Random::Presentation().Range(0, static_cast<int>(paints.size())))];
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        engine::Material* paint = chosen_;
        // A named panel overrides the drawn paint, and the last matching entry wins. A renderer
        // with neither is left alone.
        for (const Panel& panel : Panels)
            if (panel.Paint && r->gameObject()->name == panel.Name) paint = panel.Paint.Get();
        if (!paint) continue;
        // The edits go into a local list, which takes effect only when it is set back on the
        // renderer.
        std::vector<engine::Material*> shared = r->sharedMaterials();
        bool changed = false;
        for (auto& m : shared)
            if (m == old) {
                m = paint;
                changed = true;
            }
        if (changed) r->SetSharedMaterials(shared);
    }
}

engine::Routine CarLivery::LightsOn() {
    // The car's lighting gathers its lamps in its own first frame.
    co_await engine::NextFrame{};
    if (auto* lighting = GetComponentInChildren<CarLighting>(true);
        lighting && !lighting->MainLightsIsOn())
        lighting->SwitchMainLights();
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::CarLivery)

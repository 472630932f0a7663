/*
 * Creates the AI cars in a single pass when the spawner awakes. Each slot goes through the same
 * steps: copy the template at the slot's point, name the copy, add a drift or race driver, hand it
 * the shared path and the slot's config, then repaint it if asked. A bad slot is skipped without
 * stopping the others, while a missing template ends the whole pass.
 */
#include "game/ai/AICarSpawner.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/data/Material.h"
#include "game/ai/AIPath.h"
#include "game/ai/DriftAIControl.h"
#include "game/ai/RaceAIControl.h"

namespace Vexa {
namespace {
// The car kit names its body colour material so; repainting touches only that slot.
constexpr const char* kPaintMaterial = "paint";
}  // namespace

void AICarSpawner::Slot::Reflect(engine::RecordBuilder<Slot>& r) {
    r.Field("Name", &Slot::Name)
        .Field("Point", &Slot::Point)
        .Field("Driver", &Slot::Driver)
        .Field("AIConfigAsset", &Slot::AIConfigAsset)
        .Field("Paint", &Slot::Paint)
        .Field("HasPaint", &Slot::HasPaint);
}

void AICarSpawner::Reflect(engine::TypeBuilder<AICarSpawner>& t) {
    // Order -40 places this after the game controller at -100 and before types left at the default
    // 0.
    t.Field("CarTemplate", &AICarSpawner::CarTemplate)
        .Field("Path", &AICarSpawner::Path)
        .Field("Slots", &AICarSpawner::Slots)
        .ExecutionOrder(-40);
}

void AICarSpawner::Awake() {
    const engine::Template* tpl = CarTemplate.Get();
    if (!tpl) {
        engine::Log::Error("AICarSpawner '{}': no CarTemplate; no AI cars", gameObject()->name);
        return;
    }
    for (const Slot& slot : Slots) {
        const engine::Transform* point = slot.Point.Get();
        if (!point) {
            engine::Log::Error("AICarSpawner '{}': slot '{}' has no Point; skipped",
                               gameObject()->name, slot.Name);
            continue;
        }
        engine::GameObject* car = engine::Instantiate(tpl, point->position(), point->rotation());
        if (!car) continue;
        // An empty slot name leaves the car with the name it was created with.
        if (!slot.Name.empty()) car->name = slot.Name;
        PositioningAIControl* driver = nullptr;
        if (slot.Driver == "Drift") {
            driver = car->AddComponent<DriftAIControl>();
        } else {
            // Any other text, including an empty string or a different case such as "drift", logs
            // a warning and still gets a race driver.
            if (slot.Driver != "Race")
                engine::Log::Warning("AICarSpawner: slot '{}' has unknown Driver '{}'; racing",
                                     slot.Name, slot.Driver);
            driver = car->AddComponent<RaceAIControl>();
        }
        driver->AIPath = Path;
        driver->AIConfigAsset = slot.AIConfigAsset;
        if (slot.HasPaint) {
            for (engine::Renderer* r : car->GetComponentsInChildren<engine::Renderer>(true)) {
                const auto shared = r->sharedMaterials();
                for (size_t k = 0; k < shared.size(); ++k) {
                    // A case-sensitive substring test: "paint_red" matches, "Paint" does not.
                    // Empty material slots are passed over.
                    if (!shared[k] || shared[k]->name.find(kPaintMaterial) == std::string::npos)
                        continue;
                    // The name is checked on the shared list but the colour is set through
                    // materials(), at the same index k, which is why the size and the entry are
                    // checked again.
                    auto own = r->materials();
                    if (k < own.size() && own[k]) own[k]->SetColor(slot.Paint);
                }
            }
        }
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::AICarSpawner)

/*
 * Hands out shared copies of a material that differ from it only in name and emission, found again
 * through a static list keyed by base id, base version and emission. The list is unlocked, so
 * callers must not use it from several threads at once.
 */
#include "game/presentation/LampMaterials.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/data/Material.h"

namespace Vexa {
namespace {

// Holds its copy weakly, so the list never keeps a material alive after its last user lets go.
struct Variant {
    int baseId = 0;
    uint64_t baseVersion = 0;
    engine::Color emission;
    std::weak_ptr<engine::Material> material;
};

bool SameRgb(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A handful of entries (a few lamp materials, lit and dark): a list is enough.
std::vector<Variant>& Variants() {
    static std::vector<Variant> variants;
    return variants;
}

}  // namespace

std::shared_ptr<engine::Material> LampMaterialWithEmission(const engine::Material& base,
                                                           engine::Color emission) {
    // Null tells the caller to draw base itself; no copy is needed.
    if (SameRgb(base.emissionColor(), emission)) return nullptr;
    std::vector<Variant>& variants = Variants();
    const int id = base.GetInstanceID();
    for (const Variant& v : variants)
        if (v.baseId == id && v.baseVersion == base.version() && SameRgb(v.emission, emission))
            if (auto kept = v.material.lock()) return kept;
    // Reached only when no live match exists. Expired entries are dropped here, which keeps the
    // list from growing as materials come and go.
    std::erase_if(variants, [&](const Variant& v) {
        return v.material.expired() ||
               (v.baseId == id && v.baseVersion == base.version() && SameRgb(v.emission, emission));
    });
    std::shared_ptr<engine::Material> copy(base.Clone());
    const bool dark = emission.r <= 0.0f && emission.g <= 0.0f && emission.b <= 0.0f;
    copy->name = base.name + (dark ? " (dark)" : " (lit)");
    copy->SetEmissionColor(emission);
    variants.push_back({id, base.version(), emission, copy});
    return copy;
}

}  // namespace Vexa

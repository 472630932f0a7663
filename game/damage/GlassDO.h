#pragma once
// GlassDO: a glass pane or lamp cover. When its health runs out it shows its broken material
// (or disappears when it has none) and plays its shard particles; restore mends it.
#include <vector>

#include "engine/render/components/SharedHandles.h"
#include "game/damage/DamageableObject.h"
#include "game/damage/GlassShardsType.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace Vexa {

class VehicleSFX;

class GlassDO : public DamageableObject {
    ENGINE_TYPE(GlassDO, Vexa::DamageableObject)

    engine::MaterialSlot BrokenGlassMaterial;  // empty: the pane is hidden when broken
    engine::Ref<engine::ParticleSystem> ShardsParticles;
    int GlassMaterialIndex = 0;  // which slot of the renderer is the glass
    GlassShardsType SoundShardsType = GlassShardsType::None;

    void InitDamageObject() override;
    void DoDeath() override;
    void RestoreObject() override;

private:
    // The glass slot, or false (logged once) when GlassMaterialIndex is not one of them.
    bool GlassSlotValid();
    void SetShardsActive(bool active);

    engine::Ref<engine::Renderer> Renderer;
    std::vector<engine::MaterialSlot> Materials;  // the renderer's own copies
    engine::MaterialSlot DefaultGlassMaterial;
    engine::Ref<Vexa::VehicleSFX> VehicleSFX;  // the car's sound, when the pane is on a car
    bool warnedSlot_ = false;
};

}  // namespace Vexa

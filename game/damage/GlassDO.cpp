/*
 * Shows a pane breaking and being repaired. InitDamageObject gives the pane its own materials and
 * remembers the intact one; DoDeath swaps in the broken material or hides the pane, then sets off
 * shards and sound, and RestoreObject reverses the visible changes.
 */
#include "game/damage/GlassDO.h"

#include "engine/core/Log.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/components/SharedHandlesIO.h"
#include "game/presentation/VehicleSFX.h"
#include "game/vehicle/CarController.h"

namespace Vexa {

void GlassDO::Reflect(engine::TypeBuilder<GlassDO>& t) {
    t.Field("BrokenGlassMaterial", &GlassDO::BrokenGlassMaterial)
        .Field("ShardsParticles", &GlassDO::ShardsParticles)
        .Field("GlassMaterialIndex", &GlassDO::GlassMaterialIndex)
        .Field("SoundShardsType", &GlassDO::SoundShardsType);
}

void GlassDO::SetShardsActive(bool active) {
    if (ShardsParticles) ShardsParticles->gameObject()->SetActive(active);
}

void GlassDO::InitDamageObject() {
    // A later call must not read the slots again: on a broken pane it would keep the broken
    // material as the default.
    if (IsInited()) return;
    DamageableObject::InitDamageObject();
    SetShardsActive(false);
    if (auto* car = GetComponentInParent<CarController>()) VehicleSFX = car->VehicleSFX();
    Renderer = GetComponent<engine::Renderer>();
    if (!Renderer) return;
    Renderer->materials();  // this pane's own copies from now on
    Materials = Renderer->materialSlots();
    if (GlassSlotValid()) DefaultGlassMaterial = Materials[static_cast<size_t>(GlassMaterialIndex)];
}

// Valid indices run from 0 to one below the slot count, so 3 fails with three materials. The error
// is logged once per pane, however often the slot is checked.
bool GlassDO::GlassSlotValid() {
    if (GlassMaterialIndex >= 0 && GlassMaterialIndex < static_cast<int>(Materials.size()))
        return true;
    if (!warnedSlot_)
        engine::Log::Error("GlassDO '{}': GlassMaterialIndex {} is not one of its {} materials",
                           gameObject()->name, GlassMaterialIndex, Materials.size());
    warnedSlot_ = true;
    return false;
}

void GlassDO::DoDeath() {
    if (Renderer) {
        // Without a broken material the whole renderer is hidden. With one but a bad slot index
        // the pane looks unchanged, though shards and sound still follow.
        if (!BrokenGlassMaterial.get()) {
            Renderer->SetEnabled(false);
        } else if (GlassSlotValid()) {
            Materials[static_cast<size_t>(GlassMaterialIndex)] = BrokenGlassMaterial;
            Renderer->SetMaterialSlots(Materials);
        }
    }
    if (ShardsParticles) {
        // The shards object has been inactive since initialization, so it is activated before it
        // plays.
        SetShardsActive(true);
        ShardsParticles->Play();
    }
    if (VehicleSFX) VehicleSFX->PlayGlassShards(SoundShardsType, transform()->position());
}

void GlassDO::RestoreObject() {
    DamageableObject::RestoreObject();
    if (Renderer) {
        // Takes the same branch as DoDeath, so BrokenGlassMaterial must not switch between set and
        // unset while the pane is broken, or the wrong change is undone.
        if (!BrokenGlassMaterial.get()) {
            Renderer->SetEnabled(true);
        } else if (GlassSlotValid()) {
            Materials[static_cast<size_t>(GlassMaterialIndex)] = DefaultGlassMaterial;
            Renderer->SetMaterialSlots(Materials);
        }
    }
    SetShardsActive(false);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::GlassDO)

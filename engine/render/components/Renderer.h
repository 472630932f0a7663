#pragma once
// Renderer: the base of everything drawn with materials (MeshRenderer, TrailRenderer). Holds the
// material slots, an optional property block, shadow flags, and the visibility that
// RenderModule works out every frame against every enabled camera (headless too).
//
// Materials: sharedMaterials() are the materials as assigned (often assets shared with other
// renderers). materials() gives this renderer its own copies, made on the first call and
// kept from then on, so changing them touches no other renderer.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/components/SharedHandles.h"
#include "engine/render/data/MaterialPropertyBlock.h"
#include "engine/render/data/RenderEnums.h"

namespace engine {

class Material;

class Renderer : public Behaviour {
    ENGINE_TYPE(Renderer, Behaviour)

    Renderer();
    ~Renderer() override;

    // --- Materials ---
    int materialCount() const { return static_cast<int>(slots_.size()); }
    std::vector<Material*> sharedMaterials() const;
    Material* sharedMaterial() const;  // the first, or null
    // Materials owned elsewhere (assets): held by handle, read null once destroyed.
    void SetSharedMaterials(const std::vector<Material*>& materials);
    void SetSharedMaterial(Material* material);
    // Materials made in code: the renderer shares in keeping them alive.
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copies (an empty slot gets a new default material).
    std::vector<Material*> materials();
    Material* material();  // the first own copy (adds a slot when there is none)

    // --- Per-renderer overrides ---
    // Copies the block; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Fills `out` with the renderer's block (cleared when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return hasBlock_; }
    const MaterialPropertyBlock* propertyBlock() const { return hasBlock_ ? &block_ : nullptr; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // --- Bounds and visibility ---
    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // Seen by at least one enabled camera in the last visibility pass.
    bool isVisible() const { return visibleMask_ != 0; }
    // Bit i: seen by RenderModule::view().cameras[i].
    uint32_t visibleCameraMask() const { return visibleMask_; }

    // Raw material pointers for the draw list (one per slot).
    std::span<const Material* const> materialList() const;

    void OnEnable() override;
    void OnDisable() override;

    // Designer fields.
    std::vector<MaterialSlot> materialSlots() const { return slots_; }
    void SetMaterialSlots(std::vector<MaterialSlot> slots);

protected:
    friend class RenderModule;
    void SetVisibleMask(uint32_t mask) { visibleMask_ = mask; }

private:
    std::vector<MaterialSlot> slots_;
    mutable std::vector<const Material*> rawMaterials_;
    MaterialPropertyBlock block_;
    bool hasBlock_ = false;
    uint32_t visibleMask_ = 0;
};

}  // namespace engine

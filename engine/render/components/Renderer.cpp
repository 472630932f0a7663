/*
 * Keeps a renderer's material slots, its property block and its place in the RenderWorld list. A
 * slot pairs the handle that is drawn with an optional shared pointer that keeps a run-time
 * material alive. The raw-pointer setters fill the handle alone, while the shared-pointer setters
 * fill both. materials() replaces slot contents in place, so after it has run sharedMaterials()
 * returns the private copies too.
 */
#include "engine/render/components/Renderer.h"

#include "engine/render/components/RenderWorld.h"
#include "engine/render/components/SharedHandlesIO.h"
#include "engine/render/data/Material.h"

namespace engine {

ENGINE_REGISTER(Renderer)

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Property("materials", &Renderer::materialSlots, &Renderer::SetMaterialSlots);
    t.Field("shadowCastingMode", &Renderer::shadowCastingMode);
    t.Field("receiveShadows", &Renderer::receiveShadows);
}

Renderer::Renderer() = default;
// Covers a renderer destroyed while still listed. After OnDisable the second removal finds nothing
// and changes nothing.
Renderer::~Renderer() {
    RenderWorld::Remove(RenderWorld::renderers(), this);
}

void Renderer::OnEnable() {
    RenderWorld::Add(RenderWorld::renderers(), this);
}
void Renderer::OnDisable() {
    RenderWorld::Remove(RenderWorld::renderers(), this);
    // Without this, isVisible() would go on reporting the last pass's result while disabled.
    visibleMask_ = 0;
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(slots_.size());
    for (const auto& s : slots_) out.push_back(s.get());
    return out;
}

Material* Renderer::sharedMaterial() const {
    return slots_.empty() ? nullptr : slots_[0].get();
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    slots_.clear();
    for (Material* m : materials) {
        MaterialSlot s;
        s.ref = m;
        slots_.push_back(std::move(s));
    }
}

void Renderer::SetSharedMaterial(Material* material) {
    if (slots_.empty()) slots_.resize(1);
    // Resetting the whole slot also drops the old keep pointer and ownInstance, so a later
    // materials() call clones the new material.
    slots_[0] = MaterialSlot{};
    slots_[0].ref = material;
}

void Renderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    slots_.clear();
    for (const auto& m : materials) {
        MaterialSlot s;
        s.keep = m;
        s.ref = m.get();
        slots_.push_back(std::move(s));
    }
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) slots_.resize(1);
    slots_[0] = MaterialSlot{};
    // Read the raw pointer before the move below empties `material`.
    slots_[0].ref = material.get();
    slots_[0].keep = std::move(material);
}

std::vector<Material*> Renderer::materials() {
    for (auto& s : slots_) {
        // A live private copy is reused, so repeated calls return the same pointers. If that copy
        // has been destroyed, get() is null and the slot gets a new default material.
        if (s.ownInstance && s.get()) continue;
        std::shared_ptr<Material> copy;
        if (Material* m = s.get())
            copy = std::shared_ptr<Material>(m->Clone());
        else
            copy = std::make_shared<Material>("Default (Instance)");
        s.ref = copy.get();
        s.keep = std::move(copy);
        s.ownInstance = true;
    }
    return sharedMaterials();
}

Material* Renderer::material() {
    if (slots_.empty()) slots_.resize(1);
    return materials()[0];
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    hasBlock_ = !block.isEmpty();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    if (hasBlock_)
        out = block_;
    else
        out.Clear();
}

std::span<const Material* const> Renderer::materialList() const {
    // The returned span views this member buffer, so the next call overwrites what an earlier span
    // shows and may reallocate it.
    rawMaterials_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) rawMaterials_[i] = slots_[i].get();
    return rawMaterials_;
}

void Renderer::SetMaterialSlots(std::vector<MaterialSlot> slots) {
    // A copy's slots are shared with the original until it asks for its own materials.
    for (auto& s : slots) s.ownInstance = false;
    slots_ = std::move(slots);
}

}  // namespace engine

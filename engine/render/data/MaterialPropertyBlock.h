#pragma once
// Per-renderer overrides of material properties: a renderer with a block draws with the
// block's values wherever the block has the property, without touching the shared material
// (so one lamp can glow while every other lamp using the same material stays dark).
// Copied by value into the renderer with MeshRenderer::SetPropertyBlock.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec4.h"
#include "engine/render/data/PropertyTable.h"

namespace engine {

class Material;

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value) { table_.SetColor(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { table_.SetFloat(id, value); }
    void SetInt(std::string_view name, int value);
    void SetInt(int id, int value) { table_.SetInt(id, value); }
    void SetVector(std::string_view name, Vec4 value);
    void SetVector(int id, Vec4 value) { table_.SetVector(id, value); }
    void SetTexture(std::string_view name, std::string texture);
    void SetTexture(int id, std::string texture) { table_.SetTexture(id, std::move(texture)); }

    // A property the block does not hold reads as zero (transparent black, 0, empty name).
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const;
    int GetInt(int id) const;
    Vec4 GetVector(int id) const;
    std::string GetTexture(int id) const;
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const { return table_.Has(id); }

    void Clear() { table_.Clear(); }
    bool isEmpty() const { return table_.empty(); }
    const PropertyTable& properties() const { return table_; }

private:
    PropertyTable table_;
};

// The colour a renderer draws property `id` with: the block's value when it holds one, else
// the material's (white for "_Color", black for "_EmissionColor" when neither sets it).
Color ResolveColor(const Material* material, const MaterialPropertyBlock* block, int id);
float ResolveFloat(const Material* material, const MaterialPropertyBlock* block, int id);

}  // namespace engine

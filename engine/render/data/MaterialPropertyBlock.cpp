/*
 * Holds one renderer's property overrides and decides between them and the material's values.
 * Names become ids through Shader, as in Material, so both sides refer to a property by the same
 * id. The two Resolve functions ask the block first and the material second; either pointer may be
 * null.
 */
#include "engine/render/data/MaterialPropertyBlock.h"

#include "engine/render/data/Material.h"
#include "engine/render/data/Shader.h"

namespace engine {

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetInt(std::string_view name, int value) {
    SetInt(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, Vec4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::string texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
// Unlike Material::GetColor, this has no white default for "_Color". Use ResolveColor for the
// colour to draw with, or HasProperty to tell an unset property from one set to zero.
Color MaterialPropertyBlock::GetColor(int id) const {
    Color c;
    table_.TryGetColor(id, c);
    return c;
}
float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
float MaterialPropertyBlock::GetFloat(int id) const {
    float f = 0.0f;
    table_.TryGetFloat(id, f);
    return f;
}
int MaterialPropertyBlock::GetInt(std::string_view name) const {
    return GetInt(Shader::PropertyToID(name));
}
int MaterialPropertyBlock::GetInt(int id) const {
    int i = 0;
    table_.TryGetInt(id, i);
    return i;
}
Vec4 MaterialPropertyBlock::GetVector(int id) const {
    Vec4 v;
    table_.TryGetVector(id, v);
    return v;
}
std::string MaterialPropertyBlock::GetTexture(int id) const {
    std::string t;
    table_.TryGetTexture(id, t);
    return t;
}
bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return table_.Has(Shader::PropertyToID(name));
}

Color ResolveColor(const Material* material, const MaterialPropertyBlock* block, int id) {
    Color c;
    // Presence decides, not the value: a block that sets black emission overrides a glowing
    // material. If the block lacks the property, Material::GetColor supplies the stored value or
    // its default.
    if (block && block->properties().TryGetColor(id, c)) return c;
    if (material) return material->GetColor(id);
    return c;
}

float ResolveFloat(const Material* material, const MaterialPropertyBlock* block, int id) {
    float f = 0.0f;
    // A stored 0 counts as an override too, so a block can switch a material's float off.
    if (block && block->properties().TryGetFloat(id, f)) return f;
    return material ? material->GetFloat(id) : 0.0f;
}

}  // namespace engine

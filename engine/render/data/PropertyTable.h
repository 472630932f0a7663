#pragma once
// Shader property values keyed by property id (Shader::PropertyToID), shared by Material and
// MaterialPropertyBlock. A small flat list: materials carry a handful of properties, and the
// GL backend walks them in order to set uniforms.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec4.h"

namespace engine {

enum class PropertyKind { Float, Int, Color, Vector, Texture };

struct ShaderPropertyValue {
    int id = 0;
    PropertyKind kind = PropertyKind::Float;
    Vec4 vector;          // Color (r, g, b, a) and Vector values
    float number = 0.0f;  // Float and Int values (Int also in `integer`)
    int integer = 0;
    std::string texture;  // Texture values: the texture's content name
};

class PropertyTable {
public:
    void SetFloat(int id, float value);
    void SetInt(int id, int value);
    void SetColor(int id, Color value);
    void SetVector(int id, Vec4 value);
    void SetTexture(int id, std::string name);

    // Numbers read across Float and Int; colours and vectors read across each other.
    bool TryGetFloat(int id, float& out) const;
    bool TryGetInt(int id, int& out) const;
    bool TryGetColor(int id, Color& out) const;
    bool TryGetVector(int id, Vec4& out) const;
    bool TryGetTexture(int id, std::string& out) const;

    const ShaderPropertyValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    bool Remove(int id);
    void Clear() { values_.clear(); }
    bool empty() const { return values_.empty(); }
    const std::vector<ShaderPropertyValue>& values() const { return values_; }

private:
    ShaderPropertyValue& Slot(int id, PropertyKind kind);
    std::vector<ShaderPropertyValue> values_;
};

}  // namespace engine

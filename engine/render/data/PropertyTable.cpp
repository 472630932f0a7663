/*
 * Stores shader property values in a flat list searched by id. Setters go through Slot(), which
 * reuses or appends the entry and stamps its kind; the TryGet methods use Find() and then check
 * that kind. On a missing id or a kind that does not convert, they return false and leave `out`
 * unchanged.
 */
#include "engine/render/data/PropertyTable.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps one entry per id, in the order the ids were first set. An entry that changes kind keeps
// the old kind's fields, so `kind` decides which of them count. The reference holds only until the
// list next grows or shrinks.
ShaderPropertyValue& PropertyTable::Slot(int id, PropertyKind kind) {
    for (auto& v : values_) {
        if (v.id == id) {
            v.kind = kind;
            return v;
        }
    }
    values_.push_back({});
    values_.back().id = id;
    values_.back().kind = kind;
    return values_.back();
}

const ShaderPropertyValue* PropertyTable::Find(int id) const {
    for (const auto& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

bool PropertyTable::Remove(int id) {
    auto it = std::find_if(values_.begin(), values_.end(),
                           [id](const ShaderPropertyValue& v) { return v.id == id; });
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

void PropertyTable::SetFloat(int id, float value) {
    auto& s = Slot(id, PropertyKind::Float);
    s.number = value;
    s.integer = static_cast<int>(value);
}

void PropertyTable::SetInt(int id, int value) {
    auto& s = Slot(id, PropertyKind::Int);
    s.integer = value;
    // The float copy lets TryGetFloat() read an Int directly. Above 2^24 it may be rounded, while
    // `integer` stays exact.
    s.number = static_cast<float>(value);
}

void PropertyTable::SetColor(int id, Color value) {
    // Colours share the vector field with Vector values, which is why the two getters accept
    // either kind.
    Slot(id, PropertyKind::Color).vector = value.ToVec4();
}

void PropertyTable::SetVector(int id, Vec4 value) {
    Slot(id, PropertyKind::Vector).vector = value;
}

void PropertyTable::SetTexture(int id, std::string name) {
    Slot(id, PropertyKind::Texture).texture = std::move(name);
}

bool PropertyTable::TryGetFloat(int id, float& out) const {
    const auto* v = Find(id);
    if (!v || (v->kind != PropertyKind::Float && v->kind != PropertyKind::Int)) return false;
    out = v->number;
    return true;
}

bool PropertyTable::TryGetInt(int id, int& out) const {
    const auto* v = Find(id);
    if (!v) return false;
    // A Float is rounded from `number` and not read from `integer`, which SetFloat() truncated:
    // 2.7 gives 3, not 2.
    if (v->kind == PropertyKind::Int)
        out = v->integer;
    else if (v->kind == PropertyKind::Float)
        out = static_cast<int>(std::lround(v->number));
    else
        return false;
    return true;
}

bool PropertyTable::TryGetColor(int id, Color& out) const {
    const auto* v = Find(id);
    if (!v || (v->kind != PropertyKind::Color && v->kind != PropertyKind::Vector)) return false;
    out = Color::FromVec4(v->vector);
    return true;
}

bool PropertyTable::TryGetVector(int id, Vec4& out) const {
    const auto* v = Find(id);
    if (!v || (v->kind != PropertyKind::Color && v->kind != PropertyKind::Vector)) return false;
    out = v->vector;
    return true;
}

bool PropertyTable::TryGetTexture(int id, std::string& out) const {
    const auto* v = Find(id);
    if (!v || v->kind != PropertyKind::Texture) return false;
    out = v->texture;
    return true;
}

}  // namespace engine

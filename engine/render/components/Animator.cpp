/*
 * Keeps an animator's parameters in a map from name hash to a value held in several forms at once:
 * a float, an integer and a flag. Awake fills the map from the reflected list. Setters create
 * entries on demand, while getters only look up and give zero or false for an unknown id. A
 * trigger is a flag that ConsumeTrigger reads and clears in one call.
 */
#include "engine/render/components/Animator.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER(Animator)

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("speed", &Animator::speed).Field("parameters", &Animator::parameters);
}

void Animator::Parameter::Reflect(RecordBuilder<Parameter>& b) {
    b.Field("name", &Parameter::name).Field("value", &Parameter::value);
}

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: cheap, and the same in every run.
    uint32_t h = 2166136261u;
    // Unsigned, because a signed char above 127 would sign-extend and change the upper bits of the
    // hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::Awake() {
    for (const Parameter& p : parameters) {
        // Equal names share one entry and the later one wins; a value set under the same id before
        // Awake is overwritten.
        Value& v = values_[StringToHash(p.name)];
        v.kind = Kind::Float;
        v.number = p.value;
        // Rounds to nearest where SetFloat truncates: 2.7 becomes 3 here and 2 there.
        v.integer = static_cast<int>(std::lround(p.value));
        v.flag = p.value != 0.0f;
    }
}

// Each setter keeps the other views of the value in step, so a parameter read back through a
// different getter than it was set with still reads sensibly.
void Animator::SetBool(int id, bool value) {
    Value& v = values_[id];
    v.kind = Kind::Bool;
    v.flag = value;
    v.number = value ? 1.0f : 0.0f;
    v.integer = value ? 1 : 0;
}
bool Animator::GetBool(int id) const {
    auto it = values_.find(id);
    return it != values_.end() && it->second.flag;
}
void Animator::SetFloat(int id, float value) {
    Value& v = values_[id];
    v.kind = Kind::Float;
    v.number = value;
    v.integer = static_cast<int>(value);
    v.flag = value != 0.0f;
}
float Animator::GetFloat(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? 0.0f : it->second.number;
}
void Animator::SetInteger(int id, int value) {
    Value& v = values_[id];
    v.kind = Kind::Int;
    v.integer = value;
    v.number = static_cast<float>(value);
    v.flag = value != 0;
}
int Animator::GetInteger(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? 0 : it->second.integer;
}
void Animator::SetTrigger(int id) {
    Value& v = values_[id];
    v.kind = Kind::Trigger;
    // Only kind and flag change; number and integer stay as they were.
    v.flag = true;
}
void Animator::ResetTrigger(int id) {
    auto it = values_.find(id);
    if (it != values_.end()) it->second.flag = false;
}
bool Animator::ConsumeTrigger(int id) {
    auto it = values_.find(id);
    if (it == values_.end() || !it->second.flag) return false;
    it->second.flag = false;
    return true;
}
bool Animator::IsTriggerSet(int id) const {
    auto it = values_.find(id);
    // The kind test keeps a true Bool or a nonzero Float from passing for a trigger;
    // ConsumeTrigger looks at the flag alone.
    return it != values_.end() && it->second.kind == Kind::Trigger && it->second.flag;
}

}  // namespace engine

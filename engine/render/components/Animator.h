#pragma once
// Animator: the parameter store of an animated object (bools, floats, integers, triggers) by
// name or by StringToHash id. Nothing plays clips yet; game code and the lamps set and read
// parameters, and whatever animates the object reads them back. A parameter that was never set
// reads as false / 0.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

template <class S>
class RecordBuilder;

class Animator final : public Behaviour {
    ENGINE_TYPE(Animator, Behaviour)

    // Stable for the life of the process (and between runs: a hash of the name).
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    // Whether the trigger is set; reading it clears it (what a transition does with it).
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
    bool ConsumeTrigger(int id);
    bool IsTriggerSet(int id) const;

    float speed = 1.0f;

    // Designer-set starting values: [{"name": "LightIsOn", "value": 0}, ...] (bools as 0/1).
    struct Parameter {
        std::string name;
        float value = 0.0f;
        static void Reflect(RecordBuilder<Parameter>& b);
    };
    std::vector<Parameter> parameters;
    void Awake() override;

private:
    enum class Kind { Bool, Float, Int, Trigger };
    struct Value {
        Kind kind = Kind::Float;
        float number = 0.0f;
        int integer = 0;
        bool flag = false;
    };
    std::unordered_map<int, Value> values_;
};

}  // namespace engine

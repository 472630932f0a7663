#pragma once
// BoundEvent: a designer-bound event, stored in scene files as a list of calls, each naming a
// target object or component, a method registered on its type and an optional argument.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

struct BoundArgument {
    enum class Kind { None, Float, Int, Bool, String, Object } kind = Kind::None;
    float f = 0.0f;
    int i = 0;
    bool b = false;
    std::string s;
    Ref<Object> object;
};

struct BoundCall {
    Ref<Object>
        target;  // a component, or a game object (the method is looked up on its components)
    std::string method;
    BoundArgument argument;
};

class BoundEvent {
public:
    std::vector<BoundCall> calls;
    // Callbacks added from code, raised after the designer calls.
    Action<> runtime;

    void AddListener(std::function<void()> fn, const void* owner = nullptr) {
        runtime.Add(std::move(fn), owner);
    }
    void RemoveListeners(const void* owner) { runtime.RemoveOwner(owner); }
    void RemoveAllListeners() { runtime.Clear(); }
    // Calls whose target is gone, or whose method is unknown, are skipped with a warning.
    void Invoke() const;
    // The same, handing `value` to every call that carries no argument of its own (a slider's
    // new value, a toggle's state).
    void Invoke(const BoundArgument& value) const;

private:
    void InvokeCalls(const BoundArgument* value) const;
};

}  // namespace engine

/*
 * Raises a designer-bound event: both Invoke overloads go through InvokeCalls, which finds each
 * call's method by name through reflection. A target that is gone or lacks the method costs only
 * that call, and the runtime callbacks run last.
 */
#include "engine/core/BoundEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool Call(Object& target, const BoundCall& call, const BoundArgument* value) {
    const MethodInfo* m = target.GetType().FindMethod(call.method);
    if (!m) return false;
    // The call's own argument wins; the raised value only fills in for Kind::None.
    BoundArgument arg =
        value && call.argument.kind == BoundArgument::Kind::None ? *value : call.argument;
    // Converts between number kinds: Int 3 sets f to 3.0, and below, Float 2.7 sets i to 2.
    if (m->arg == ArgKind::Float && arg.kind == BoundArgument::Kind::Int)
        arg.f = static_cast<float>(arg.i);
    if (m->arg == ArgKind::Int && arg.kind == BoundArgument::Kind::Float)
        arg.i = static_cast<int>(arg.f);
    m->invoke(target, arg);
    return true;
}
}  // namespace

void BoundEvent::Invoke() const {
    InvokeCalls(nullptr);
}

void BoundEvent::Invoke(const BoundArgument& value) const {
    InvokeCalls(&value);
}

void BoundEvent::InvokeCalls(const BoundArgument* value) const {
    // Iterates a copy, so a called method may edit calls.
    auto copy = calls;
    for (const auto& call : copy) {
        Object* target = call.target.Get();
        if (!target) {
            Log::Warning("Event call '{}' skipped: its target is gone", call.method);
            continue;
        }
        if (Call(*target, call, value)) continue;
        bool done = false;
        // Only the first live component with the method receives the call.
        if (auto* go = dynamic_cast<GameObject*>(target))
            for (const auto& c : go->components())
                if (c->IsAlive() && Call(*c, call, value)) {
                    done = true;
                    break;
                }
        if (!done)
            Log::Warning("Event call skipped: '{}' has no method '{}'", target->name, call.method);
    }
    runtime.Invoke();
}

}  // namespace engine

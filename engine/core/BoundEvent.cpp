/*
 * Runs an event's stored calls in order, then the callbacks added from code. Each method is looked
 * up by name on the target itself and, if that is a GameObject without it, on its components. A
 * call that cannot be resolved is logged and the rest still run.
 */
#include "engine/core/BoundEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool Call(Object& target, const BoundCall& call) {
    const MethodInfo* m = target.GetType().FindMethod(call.method);
    if (!m) return false;
    // Copied so an Int can be widened for a Float method, as 3 to 3.0f.
    BoundArgument arg = call.argument;
    if (m->arg == ArgKind::Float && arg.kind == BoundArgument::Kind::Int)
        arg.f = static_cast<float>(arg.i);
    m->invoke(target, arg);
    return true;
}
}  // namespace

void BoundEvent::Invoke() const {
    // Iterates over a copy because a called method may edit calls.
    auto copy = calls;
    for (const auto& call : copy) {
        Object* target = call.target.Get();
        if (!target) {
            Log::Warning("Event call '{}' skipped: its target is gone", call.method);
            continue;
        }
        if (Call(*target, call)) continue;
        bool done = false;
        if (auto* go = dynamic_cast<GameObject*>(target))
            for (const auto& c : go->components())
                if (c->IsAlive() && Call(*c, call)) {
                    done = true;
                    break;
                }
        if (!done)
            Log::Warning("Event call skipped: '{}' has no method '{}'", target->name, call.method);
    }
    runtime.Invoke();
}

}  // namespace engine

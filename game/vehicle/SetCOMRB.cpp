/*
 * Sets the body's centre of mass once, at Start; without a body it logs an error and destroys this
 * component, not the object that holds it.
 */
#include "game/vehicle/SetCOMRB.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Rigidbody.h"

namespace Vexa {

void SetCOMRB::Reflect(engine::TypeBuilder<SetCOMRB>& t) {
    t.Field("ComPos", &SetCOMRB::ComPos);
}

void SetCOMRB::Start() {
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->SetCenterOfMass(ComPos);
        return;
    }
    engine::Log::Error("[{}] SetCOMRB: no Rigidbody on the object", gameObject()->name);
    engine::Object::Destroy(this);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::SetCOMRB)

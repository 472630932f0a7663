/*
 * Supplies the shared key check behind the listener classes, plus their reflection and
 * registration. A new listener needs three entries: its class in the header, a KEYPRESS_REFLECT
 * line and an ENGINE_REGISTER line here.
 */
#include "game/controls/KeyListeners.h"

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"

namespace KeyPress {

void RaiseOnKeyDown(engine::KeyCode key, const engine::BoundEvent& event) {
    if (engine::Input::keyboardPresent() && engine::Input::GetKeyDown(key)) event.Invoke();
}

// Exposes the event under the same field name for each listener; the macro is undefined after its
// last use so it does not leak further.
#define KEYPRESS_REFLECT(Name)                            \
    void Name::Reflect(engine::TypeBuilder<Name>& t) {    \
        t.Field("eventToPerform", &Name::eventToPerform); \
    }

KEYPRESS_REFLECT(AKeyPress)
KEYPRESS_REFLECT(BKeyPress)
KEYPRESS_REFLECT(DKeyPress)
KEYPRESS_REFLECT(FKeyPress)
KEYPRESS_REFLECT(RKeyPress)
KEYPRESS_REFLECT(SpaceKeyPress)
KEYPRESS_REFLECT(TabKeyListener)
KEYPRESS_REFLECT(EscKeyPress)

#undef KEYPRESS_REFLECT

}  // namespace KeyPress

ENGINE_REGISTER(KeyPress::AKeyPress)
ENGINE_REGISTER(KeyPress::BKeyPress)
ENGINE_REGISTER(KeyPress::DKeyPress)
ENGINE_REGISTER(KeyPress::FKeyPress)
ENGINE_REGISTER(KeyPress::RKeyPress)
ENGINE_REGISTER(KeyPress::SpaceKeyPress)
ENGINE_REGISTER(KeyPress::TabKeyListener)
ENGINE_REGISTER(KeyPress::EscKeyPress)

#include "game/controls/FastEscapeTap.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace KeyPress {

void FastEscapeTap::Reflect(engine::TypeBuilder<FastEscapeTap>& t) {
    t.Field("eventToPerform", &FastEscapeTap::eventToPerform).Field("tapCD", &FastEscapeTap::tapCD);
}

bool FastEscapeTap::Press(float now) {
    // The last press starts at 0, so a first press within tapCD of start-up already fires.
    if (tapCD > now - lastEscPress) {
        lastEscPress = 0.0f;
        eventToPerform.Invoke();
        return true;
    }
    lastEscPress = now;
    return false;
}

void FastEscapeTap::Update() {
    if (engine::Input::keyboardPresent() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Press(engine::Time::unscaledTime());
}

}  // namespace KeyPress

ENGINE_REGISTER(KeyPress::FastEscapeTap)

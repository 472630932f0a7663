#pragma once
// FastEscapeTap: raises its event on a double press of Escape (the second within `tapCD`
// seconds of unscaled time); a third press starts a new pair.
#include "engine/core/BoundEvent.h"
#include "engine/core/GameObject.h"

namespace KeyPress {

class FastEscapeTap : public engine::Behaviour {
    ENGINE_TYPE(FastEscapeTap, engine::Behaviour)

    engine::BoundEvent eventToPerform;
    float tapCD = 0.5f;         // longest gap between the two presses, seconds
    float lastEscPress = 0.0f;  // unscaled time of the last single press; 0 after a pair

    // One Escape press at unscaled time `now`; true when it completes a pair.
    bool Press(float now);
    void Update() override;
};

}  // namespace KeyPress

#pragma once
// Key listeners: each raises its interface event in the frame its key goes down, so screens
// get desktop shortcuts without code. Without a keyboard they do nothing.
#include "engine/core/BoundEvent.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"

namespace KeyPress {

// Raises `event` when a keyboard is present and `key` went down this frame.
void RaiseOnKeyDown(engine::KeyCode key, const engine::BoundEvent& event);

#define KEYPRESS_LISTENER(Name, Key)                                    \
    class Name : public engine::Behaviour {                             \
        ENGINE_TYPE(Name, engine::Behaviour)                            \
        engine::BoundEvent eventToPerform;                              \
        void Update() override { RaiseOnKeyDown(Key, eventToPerform); } \
    };

KEYPRESS_LISTENER(AKeyPress, engine::KeyCode::A)
KEYPRESS_LISTENER(BKeyPress, engine::KeyCode::B)
KEYPRESS_LISTENER(DKeyPress, engine::KeyCode::D)
KEYPRESS_LISTENER(FKeyPress, engine::KeyCode::F)
KEYPRESS_LISTENER(RKeyPress, engine::KeyCode::R)
KEYPRESS_LISTENER(SpaceKeyPress, engine::KeyCode::Space)
KEYPRESS_LISTENER(TabKeyListener, engine::KeyCode::Tab)
KEYPRESS_LISTENER(EscKeyPress, engine::KeyCode::Escape)

#undef KEYPRESS_LISTENER

}  // namespace KeyPress

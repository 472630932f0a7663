#pragma once
// Key fields in content files by their key names ("LeftShift", "Keypad8", "F2"), or by
// number (defined in KeyCodeField.cpp).
#include "engine/core/Reflect.h"
#include "engine/input/KeyCode.h"

template <>
struct engine::FieldIO<engine::KeyCode> {
    ENGINE_FIELD_IO_OUT_OF_LINE(engine::KeyCode)
};

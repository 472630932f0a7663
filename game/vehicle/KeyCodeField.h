#pragma once
// Key fields in content files by their key names ("LeftShift", "Keypad8", "F2"), or by
// number. Include in .cpp files only, after engine/core/Reflect.h.
#include <string>

#include "engine/core/Reflect.h"
#include "engine/input/KeyCode.h"

template <>
struct engine::FieldIO<engine::KeyCode> {
    static void Read(engine::KeyCode& v, const json& j, LoadContext& c) {
        if (j.is_number_integer()) {
            const int i = j.get<int>();
            if (i >= 0 && i < engine::kKeyCodeCount)
                v = static_cast<engine::KeyCode>(i);
            else
                c.Warn("", "key number " + j.dump() + " is out of range");
            return;
        }
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            const engine::KeyCode key = engine::KeyCodeFromName(name);
            if (key != engine::KeyCode::None || name == "None")
                v = key;
            else
                c.Warn("", "unknown key name " + j.dump());
            return;
        }
        c.Warn("", "expected a key name");
    }
    static json Write(const engine::KeyCode& v, SaveContext&) {
        return std::string(engine::KeyCodeName(v));
    }
};

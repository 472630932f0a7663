/*
 * Reads a key from a number or a name and writes it back as a name; input it cannot use gives a
 * warning and leaves the old value.
 */
#include "game/vehicle/KeyCodeField.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

void FieldIO<KeyCode>::Read(KeyCode& v, const json& j, LoadContext& c) {
    if (j.is_number_integer()) {
        const int i = j.get<int>();
        if (i >= 0 && i < kKeyCodeCount)
            v = static_cast<KeyCode>(i);
        else
            c.Warn("", "key number " + j.dump() + " is out of range");
        return;
    }
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        const KeyCode key = KeyCodeFromName(name);
        // None is also the answer for an unknown name, so the literal "None" is checked
        // separately.
        if (key != KeyCode::None || name == "None")
            v = key;
        else
            c.Warn("", "unknown key name " + j.dump());
        return;
    }
    c.Warn("", "expected a key name");
}

void FieldIO<KeyCode>::Write(const KeyCode& v, json& out, SaveContext&) {
    out = std::string(KeyCodeName(v));
}

}  // namespace engine

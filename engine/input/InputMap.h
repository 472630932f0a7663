#pragma once
// The named axes and buttons of the game (content/input.json): for each name, the bindings
// that drive it. Loading never fails the game: a bad binding is logged and skipped, a missing
// or broken file is logged and the built-in defaults are used instead.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBinding.h"

namespace engine {

class InputMap {
public:
    std::map<std::string, std::vector<InputBinding>, std::less<>> inputs;

    const std::vector<InputBinding>* Find(std::string_view name) const {
        auto it = inputs.find(name);
        return it == inputs.end() ? nullptr : &it->second;
    }

    // Parses an input map document. Returns false (with `error`) only when the document as a
    // whole is unusable; single bad bindings are logged with their name and index and skipped.
    // `source` names the document in log lines.
    static bool Parse(std::string_view json, InputMap& out, std::string& error,
                      std::string_view source = "input map");
    static bool LoadFile(const std::string& path, InputMap& out, std::string& error);
    // Loads `path`; on failure logs the error and returns the built-in defaults.
    static InputMap LoadOrDefaults(const std::string& path);

    // The standard names (Horizontal, Vertical, Fire1..3, Jump, Submit, Cancel, Mouse X,
    // Mouse Y, Mouse ScrollWheel) on keyboard, mouse, controller and on-screen controls.
    static InputMap Defaults();
    static std::string_view DefaultsJson();
    // content/input.json of this build.
    static std::string DefaultPath();
};

}  // namespace engine

/*
 * Turns a JSON document into the named bindings of an InputMap, checking values before they are
 * used. The text comes from a file or from the built-in string, and both go through Parse, so the
 * same rules hold for both. Parse checks the outer shape and hands each list entry to a
 * short-lived BindingReader, which fills one InputBinding or logs why it cannot. LoadOrDefaults
 * sits on top and turns a failed load into the built-in map.
 */
#include "engine/input/InputMap.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Keep content/input.json in step with this when the standard names change; a test checks
// that the shipped file still has them.
constexpr std::string_view kDefaults = R"json({
  "inputs": {
    "Horizontal": [
      {"negative": "A", "positive": "D", "sensitivity": 3, "gravity": 3, "snap": true},
      {"negative": "LeftArrow", "positive": "RightArrow", "sensitivity": 3, "gravity": 3, "snap": true},
      {"controllerAxis": "leftx", "deadZone": 0.19},
      {"virtual": "<Gamepad>/leftStick/x"}
    ],
    "Vertical": [
      {"negative": "S", "positive": "W", "sensitivity": 3, "gravity": 3, "snap": true},
      {"negative": "DownArrow", "positive": "UpArrow", "sensitivity": 3, "gravity": 3, "snap": true},
      {"controllerAxis": "lefty", "deadZone": 0.19},
      {"virtual": "<Gamepad>/leftStick/y"}
    ],
    "Fire1": [
      {"positive": "LeftControl", "sensitivity": 1000, "gravity": 1000},
      {"positive": "Mouse0", "sensitivity": 1000, "gravity": 1000},
      {"controllerAxis": "righttrigger", "deadZone": 0.1},
      {"virtual": "<Gamepad>/rightTrigger"}
    ],
    "Fire2": [
      {"positive": "LeftAlt", "sensitivity": 1000, "gravity": 1000},
      {"positive": "Mouse1", "sensitivity": 1000, "gravity": 1000},
      {"controllerButton": "b", "sensitivity": 1000, "gravity": 1000}
    ],
    "Fire3": [
      {"positive": "LeftShift", "sensitivity": 1000, "gravity": 1000},
      {"positive": "Mouse2", "sensitivity": 1000, "gravity": 1000},
      {"controllerButton": "x", "sensitivity": 1000, "gravity": 1000}
    ],
    "Jump": [
      {"positive": "Space", "sensitivity": 1000, "gravity": 1000},
      {"controllerButton": "a", "sensitivity": 1000, "gravity": 1000},
      {"virtual": "<Gamepad>/buttonSouth"}
    ],
    "Submit": [
      {"positive": "Return", "sensitivity": 1000, "gravity": 1000},
      {"positive": "KeypadEnter", "sensitivity": 1000, "gravity": 1000},
      {"controllerButton": "a", "sensitivity": 1000, "gravity": 1000}
    ],
    "Cancel": [
      {"positive": "Escape", "sensitivity": 1000, "gravity": 1000},
      {"controllerButton": "b", "sensitivity": 1000, "gravity": 1000},
      {"virtual": "<Gamepad>/buttonEast"}
    ],
    "Mouse X": [{"mouse": "x", "sensitivity": 0.1}],
    "Mouse Y": [{"mouse": "y", "sensitivity": 0.1}],
    "Mouse ScrollWheel": [{"mouse": "wheel", "sensitivity": 0.1}]
  }
}
)json";

// Fields a document may carry for people rather than the game ("_comment": ...).
bool IsNote(const std::string& key) {
    return !key.empty() && key[0] == '_';
}

// Reads one binding and holds what its log lines need: the document, the input name and the
// zero-based place in the list. It keeps a view and a reference rather than copies, so it must not
// outlive the Parse step that made it.
class BindingReader {
public:
    BindingReader(std::string_view source, const std::string& name, size_t index)
        : source_(source), name_(name), index_(index) {}

    // False when the binding cannot be used (logged).
    bool Read(const json& j, InputBinding& out) {
        if (!j.is_object()) return Fail("is not an object");

        int kinds = 0;
        // The four key and button fields count as one kind, so a binding may pair a keyboard key
        // with a controller button, such as "positive": "W" with "controllerNegativeButton": "a".
        // Adding "mouse" to that makes kinds 2 and the binding is refused.
        const bool keys = j.contains("positive") || j.contains("negative") ||
                          j.contains("controllerButton") || j.contains("controllerNegativeButton");
        kinds += keys;
        kinds += j.contains("mouse");
        kinds += j.contains("controllerAxis");
        kinds += j.contains("virtual");
        if (kinds != 1) {
            return Fail(kinds == 0 ? "has no source (positive/negative, controllerButton, mouse, "
                                     "controllerAxis or virtual)"
                                   : "has more than one source");
        }

        if (keys) {
            // DefaultsFor replaces the whole binding, so it has to run before any field is read
            // into it; the optional fields further down then override its values one by one.
            out = InputBinding::DefaultsFor(InputBinding::Source::Keys);
            if (!ReadKey(j, "positive", "controllerButton", out.positive)) return false;
            if (!ReadKey(j, "negative", "controllerNegativeButton", out.negative)) return false;
            if (out.positive == KeyCode::None && out.negative == KeyCode::None)
                return Fail("binds no key");
        } else if (j.contains("mouse")) {
            const json& m = j["mouse"];
            const std::string which = m.is_string() ? m.get<std::string>() : "";
            if (which == "x") {
                out = InputBinding::DefaultsFor(InputBinding::Source::MouseX);
            } else if (which == "y") {
                out = InputBinding::DefaultsFor(InputBinding::Source::MouseY);
            } else if (which == "wheel") {
                out = InputBinding::DefaultsFor(InputBinding::Source::MouseWheel);
            } else {
                return Fail("has \"mouse\" other than \"x\", \"y\" or \"wheel\"");
            }
        } else if (j.contains("controllerAxis")) {
            const json& a = j["controllerAxis"];
            const auto axis =
                a.is_string() ? ControllerAxisFromName(a.get<std::string>()) : std::nullopt;
            if (!axis) return Fail(fmt::format("has unknown controllerAxis {}", a.dump()));
            out = InputBinding::DefaultsFor(InputBinding::Source::ControllerAxis);
            out.axis = *axis;
        } else {
            const json& v = j["virtual"];
            if (!v.is_string() || v.get<std::string>().empty())
                return Fail("has a \"virtual\" that is not a control path");
            out = InputBinding::DefaultsFor(InputBinding::Source::Virtual);
            out.virtualPath = v.get<std::string>();
        }

        // From here on nothing can refuse the binding: a bad tuning value is logged and the
        // default for this source stays in place. The fields are read for every source, so a
        // "deadZone" on a key binding is stored without complaint.
        ReadNumber(j, "sensitivity", out.sensitivity, false);
        ReadNumber(j, "gravity", out.gravity, false);
        ReadNumber(j, "deadZone", out.deadZone, true);
        ReadBool(j, "invert", out.invert);
        ReadBool(j, "snap", out.snap);

        // A new field needs an entry here as well as a read above, or each use of it is reported
        // as unknown. The warning is what reveals a misspelling: "gravty" would otherwise just
        // leave the default gravity.
        static constexpr std::string_view kKnown[] = {
            "positive", "negative",       "controllerButton", "controllerNegativeButton",
            "mouse",    "controllerAxis", "virtual",          "sensitivity",
            "gravity",  "deadZone",       "invert",           "snap"};
        for (const auto& [key, value] : j.items()) {
            bool known = IsNote(key);
            for (auto k : kKnown) known = known || key == k;
            if (!known) Warn(fmt::format("has unknown field \"{}\" (ignored)", key));
        }
        return true;
    }

private:
    // Fills one direction from either a key name or a controller button name. When neither field
    // is there it returns true and leaves out alone, which is how a binding with just a positive
    // side passes. Naming both is refused, since one KeyCode cannot hold two sources.
    bool ReadKey(const json& j, const char* keyField, const char* buttonField, KeyCode& out) {
        if (j.contains(keyField) && j.contains(buttonField))
            return Fail(fmt::format("has both \"{}\" and \"{}\"", keyField, buttonField));
        if (j.contains(keyField)) {
            const json& k = j[keyField];
            out = k.is_string() ? KeyCodeFromName(k.get<std::string>()) : KeyCode::None;
            if (out == KeyCode::None)
                return Fail(fmt::format("has unknown key name {} in \"{}\"", k.dump(), keyField));
        } else if (j.contains(buttonField)) {
            const json& b = j[buttonField];
            const auto button =
                b.is_string() ? ControllerButtonFromName(b.get<std::string>()) : std::nullopt;
            if (!button)
                return Fail(fmt::format("has unknown controller button {} in \"{}\"", b.dump(),
                                        buttonField));
            out = JoystickButtonKey(*button);
        }
        return true;
    }

    // Overwrites out just when the value passes, so the caller must have put the default there
    // first; the error line prints that default. With belowOne set the range is [0, 1): a deadZone
    // of 0.19 is taken, while 1 is refused. Without it 1000 is fine.
    void ReadNumber(const json& j, const char* field, float& out, bool belowOne) {
        if (!j.contains(field)) return;
        const json& v = j[field];
        // Tests the type before get<double>(), which would throw on a string; the try block in
        // Parse covers the parsing alone and would not catch it.
        const double d = v.is_number() ? v.get<double>() : -1.0;
        if (!v.is_number() || !std::isfinite(d) || d < 0.0 || (belowOne && d >= 1.0)) {
            Error(fmt::format("has a bad \"{}\" {} (want a number {}); using {}", field, v.dump(),
                              belowOne ? "in [0, 1)" : ">= 0", out));
            return;
        }
        out = static_cast<float>(d);
    }

    void ReadBool(const json& j, const char* field, bool& out) {
        if (!j.contains(field)) return;
        if (!j[field].is_boolean()) {
            Error(fmt::format("has a non-boolean \"{}\"; using {}", field, out));
            return;
        }
        out = j[field].get<bool>();
    }

    // Returning false lets a caller log and give up in one statement. Fail drops the binding,
    // Error reports a value replaced by its default, and Warn a field that is ignored.
    bool Fail(std::string_view why) {
        Log::Error("{}: '{}' binding {} {} (binding skipped)", source_, name_, index_, why);
        return false;
    }
    void Error(std::string_view why) {
        Log::Error("{}: '{}' binding {} {}", source_, name_, index_, why);
    }
    void Warn(std::string_view why) {
        Log::Warning("{}: '{}' binding {} {}", source_, name_, index_, why);
    }

    std::string_view source_;
    const std::string& name_;
    size_t index_;
};

}  // namespace

// error is written just on a false return and out just on a true one, so a caller's map survives a
// failed parse.
bool InputMap::Parse(std::string_view text, InputMap& out, std::string& error,
                     std::string_view source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // bad syntax, or a number out of range (1e999)
        error = fmt::format("{}: not valid JSON: {}", source, e.what());
        return false;
    }
    if (!doc.is_object() || !doc.contains("inputs") || !doc["inputs"].is_object()) {
        error = fmt::format("{}: expected an object with an \"inputs\" object", source);
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "inputs" && !IsNote(key))
            Log::Warning("{}: unknown top-level field \"{}\" (ignored)", source, key);
    }

    InputMap map;
    for (const auto& [name, list] : doc["inputs"].items()) {
        if (IsNote(name)) continue;
        if (!list.is_array()) {
            Log::Error("{}: '{}' is not a list of bindings (skipped)", source, name);
            continue;
        }
        // The name is entered before its bindings are read, so an input whose bindings all fail,
        // or whose list is empty, is still known: Find returns an empty list rather than null.
        auto& bindings = map.inputs[name];
        for (size_t i = 0; i < list.size(); ++i) {
            InputBinding b;
            // b is kept only when Read succeeds, because a refused binding may be half filled. The
            // index counts entries in the document, so it still matches after earlier ones were
            // dropped.
            if (BindingReader(source, name, i).Read(list[i], b)) bindings.push_back(std::move(b));
        }
    }
    out = std::move(map);
    return true;
}

bool InputMap::LoadFile(const std::string& path, InputMap& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        error = fmt::format("input map '{}': cannot open the file", path);
        return false;
    }
    return Parse(text, out, error, fmt::format("input map '{}'", path));
}

// A file that parses but lacks some names still counts as loaded: the built-in bindings replace
// the whole map or nothing, and are not merged in name by name.
InputMap InputMap::LoadOrDefaults(const std::string& path) {
    InputMap map;
    std::string error;
    if (LoadFile(path, map, error)) return map;
    Log::Error("{}; using the built-in input map", error);
    return Defaults();
}

InputMap InputMap::Defaults() {
    InputMap map;
    std::string error;
    // Should the built-in text fail to parse, the error is logged and an empty map is returned;
    // there is no further fallback.
    if (!Parse(kDefaults, map, error, "built-in input map")) Log::Error("{}", error);
    return map;
}

std::string_view InputMap::DefaultsJson() {
    return kDefaults;
}

// The directory is a compile-time macro, and the slash is added here, so the macro needs no
// trailing one.
std::string InputMap::DefaultPath() {
    return std::string(CARSANDBOX_CONTENT_DIR) + "/input.json";
}

}  // namespace engine

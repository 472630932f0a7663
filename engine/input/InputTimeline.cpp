/*
 * Reads a timed script of input from JSON and keeps it as a list of checked events in time order.
 * Parse takes the array entry by entry: ReadEvent finds which one kind the entry names, reads that
 * kind's fields with the small readers above it, and returns a reason when something does not fit.
 * A refused entry is logged and left out, while the rest of the script still stands. Nothing here
 * plays the events; the two queries at the end tell whether the script uses touch or acceleration.
 */
#include "engine/input/InputTimeline.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {
namespace {

using json = nlohmann::json;
using Kind = InputTimelineEvent::Kind;

// out may be written even when the result is false, so callers must test the result before using
// it.
bool ReadFinite(const json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return std::isfinite(out);
}

// The array must have exactly n numbers, and out room for as many. A failure partway leaves the
// earlier elements written; callers then refuse the event.
bool ReadVec(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        double d = 0.0;
        if (!ReadFinite(j[i], d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Names are matched in lower case, and both spellings of canceled are taken. "stationary" is a
// phase here, though ReadEvent refuses it for a touch event.
bool ReadPhase(const json& j, TouchPhase& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s == "began")
        out = TouchPhase::Began;
    else if (s == "moved")
        out = TouchPhase::Moved;
    else if (s == "stationary")
        out = TouchPhase::Stationary;
    else if (s == "ended")
        out = TouchPhase::Ended;
    else if (s == "canceled" || s == "cancelled")
        out = TouchPhase::Canceled;
    else
        return false;
    return true;
}

// Empty when the event is good; otherwise why it is not.
std::string ReadEvent(const json& j, InputTimelineEvent& e, std::string_view source) {
    if (!j.is_object()) return "is not an object";
    if (!j.contains("t")) return "has no time \"t\"";
    if (!ReadFinite(j["t"], e.t) || e.t < 0.0) return "has a time \"t\" that is not a number >= 0";

    static constexpr std::pair<const char*, Kind> kKinds[] = {
        {"key", Kind::Key},     {"button", Kind::Button}, {"axis", Kind::Axis},
        {"mouse", Kind::Mouse}, {"touch", Kind::Touch},   {"accel", Kind::Accel},
        {"click", Kind::Click}};
    // Counting the matches instead of stopping at the first catches an entry with both "key" and
    // "axis". e.kind then holds the last match, which does not matter because the entry is
    // refused.
    int found = 0;
    for (const auto& [field, kind] : kKinds) {
        if (j.contains(field)) {
            ++found;
            e.kind = kind;
        }
    }
    if (found == 0) return "has none of key, button, axis, mouse, touch, accel, click";
    if (found > 1) return "has more than one of key, button, axis, mouse, touch, accel, click";

    // Each case lists the fields its kind understands, so a "down" on an axis event is reported
    // below. A field added to a case must be added to its list too.
    std::vector<std::string_view> fields;
    switch (e.kind) {
        case Kind::Key: {
            const json& k = j["key"];
            e.key = k.is_string() ? KeyCodeFromName(k.get<std::string>()) : KeyCode::None;
            if (e.key == KeyCode::None) return fmt::format("has unknown key name {}", k.dump());
            if (!j.contains("down") || !j["down"].is_boolean())
                return "needs \"down\": true or false";
            e.down = j["down"].get<bool>();
            fields = {"t", "key", "down"};
            break;
        }
        case Kind::Button: {
            const json& b = j["button"];
            if (!b.is_string() || b.get<std::string>().empty())
                return "has a \"button\" that is not a name";
            e.name = b.get<std::string>();
            if (!j.contains("down") || !j["down"].is_boolean())
                return "needs \"down\": true or false";
            e.down = j["down"].get<bool>();
            fields = {"t", "button", "down"};
            break;
        }
        case Kind::Axis: {
            const json& a = j["axis"];
            if (!a.is_string() || a.get<std::string>().empty())
                return "has an \"axis\" that is not a name";
            e.name = a.get<std::string>();
            double v = 0.0;
            if (!j.contains("value") || !ReadFinite(j["value"], v))
                return "needs a number \"value\"";
            e.value = static_cast<float>(v);
            fields = {"t", "axis", "value"};
            break;
        }
        case Kind::Mouse: {
            float p[2];
            if (!ReadVec(j["mouse"], p, 2)) return "has a \"mouse\" that is not [x, y]";
            e.position = Vec2(p[0], p[1]);
            if (j.contains("buttons")) {
                const json& list = j["buttons"];
                if (!list.is_array()) return "has \"buttons\" that is not a list";
                // Set even for an empty list, so "no buttons held" can be told apart from an event
                // that says nothing about buttons.
                e.hasButtons = true;
                for (const json& b : list) {
                    if (!b.is_number_integer() || b.get<int>() < 0 ||
                        b.get<int>() >= kMouseButtonCount)
                        return fmt::format("has mouse button {} (want 0..{})", b.dump(),
                                           kMouseButtonCount - 1);
                    // One bit per button: [0, 2] gives 1 | 4 = 5. Naming a button twice changes
                    // nothing.
                    e.buttons |= 1u << b.get<int>();
                }
            }
            fields = {"t", "mouse", "buttons"};
            break;
        }
        case Kind::Touch: {
            const json& f = j["touch"];
            if (!f.is_number_integer() || f.get<int>() < 0)
                return "has a \"touch\" that is not a finger id >= 0";
            e.finger = f.get<int>();
            if (!j.contains("phase") || !ReadPhase(j["phase"], e.phase) ||
                e.phase == TouchPhase::Stationary)
                return "needs \"phase\": began, moved, ended or canceled";
            // A finger may lift or be canceled without a position, and hasPosition then stays
            // false; a start or a move is refused without one.
            if (j.contains("pos")) {
                float p[2];
                if (!ReadVec(j["pos"], p, 2)) return "has a \"pos\" that is not [x, y]";
                e.position = Vec2(p[0], p[1]);
                e.hasPosition = true;
            } else if (e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved) {
                return "needs \"pos\": [x, y]";
            }
            fields = {"t", "touch", "phase", "pos"};
            break;
        }
        case Kind::Accel: {
            float a[3];
            if (!ReadVec(j["accel"], a, 3)) return "has an \"accel\" that is not [x, y, z]";
            e.acceleration = Vec3(a[0], a[1], a[2]);
            fields = {"t", "accel"};
            break;
        }
        case Kind::Click: {
            const json& c = j["click"];
            if (!c.is_string() || c.get<std::string>().empty())
                return "has a \"click\" that is not an object path";
            e.name = c.get<std::string>();
            fields = {"t", "click", "at"};
            // Without "at" the click keeps the event's preset centre, (0.5, 0.5). Both ends of the
            // range are allowed, so [1, 0.5] reaches the right edge.
            if (j.contains("at")) {
                float at[2];
                if (!ReadVec(j["at"], at, 2) || at[0] < 0.0f || at[0] > 1.0f || at[1] < 0.0f ||
                    at[1] > 1.0f)
                    return "has an \"at\" that is not [u, v] within 0..1";
                e.clickAt = Vec2(at[0], at[1]);
            }
            break;
        }
    }
    // Runs last, so a refused event reports its reason and no field warnings. Keys that start with
    // an underscore pass as notes for people.
    for (const auto& item : j.items()) {
        const std::string& key = item.key();  // a plain name: lambdas cannot capture a binding
        const bool known =
            (!key.empty() && key[0] == '_') ||
            std::any_of(fields.begin(), fields.end(), [&](std::string_view f) { return key == f; });
        if (!known)
            Log::Warning("{}: event {} has unknown field \"{}\" (ignored)", source, e.index, key);
    }
    return {};
}

}  // namespace

bool InputTimeline::Parse(std::string_view text, InputTimeline& out, std::string& error,
                          std::string_view source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // bad syntax, or a number out of range (1e999)
        error = fmt::format("{}: not valid JSON: {}", source, e.what());
        return false;
    }
    if (!doc.is_array()) {
        error = fmt::format("{}: expected a JSON array of events", source);
        return false;
    }
    InputTimeline timeline;
    for (size_t i = 0; i < doc.size(); ++i) {
        InputTimelineEvent e;
        // The index is the place in the file and travels with the event, so messages still point
        // at the right entry after skipping and sorting.
        e.index = static_cast<int>(i);
        const std::string why = ReadEvent(doc[i], e, source);
        if (!why.empty()) {
            Log::Error("{}: event {} {} (skipped)", source, i, why);
            continue;
        }
        timeline.events_.push_back(std::move(e));
    }
    // Stability matters where a press and its release share a time: entries 0, 1, 2 with times 2,
    // 1, 1 come out as 1, 2, 0, and the release cannot overtake the press.
    std::stable_sort(timeline.events_.begin(), timeline.events_.end(),
                     [](const auto& a, const auto& b) { return a.t < b.t; });
    out = std::move(timeline);
    return true;
}

// A file that cannot be opened and an unusable document both return false and leave out as it was.
bool InputTimeline::LoadFile(const std::string& path, InputTimeline& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        error = fmt::format("input timeline '{}': cannot open the file", path);
        return false;
    }
    return Parse(text, out, error, fmt::format("input timeline '{}'", path));
}

// Answers for the whole script, whatever the times. Click events do not count, even though one can
// be played as a touch.
bool InputTimeline::HasTouch() const {
    return std::any_of(events_.begin(), events_.end(),
                       [](const auto& e) { return e.kind == Kind::Touch; });
}

bool InputTimeline::HasAcceleration() const {
    return std::any_of(events_.begin(), events_.end(),
                       [](const auto& e) { return e.kind == Kind::Accel; });
}

}  // namespace engine

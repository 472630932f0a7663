/*
 * Translates between a car's tuning and its stored text, keeping no state between calls. Parse
 * cuts the text in three levels, first into groups, then entries, then fields, and sends each
 * number through ParseInt; on a fault it hands back what it has so far with a message. EntryText
 * and Format build the text in the other direction, with ScaleComponent turning colour components
 * into whole numbers.
 */
#include "game/garage/TuningString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace TuningString {

namespace {

// Splits at every `sep`; an empty text gives one empty part, like the writer expects.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    // At least one part comes back for any text, which is why Parse may use groups[0] unchecked.
    // The parts are views into the text and must not outlive it.
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Out-of-range numbers are pulled in and do not count as faults: -9 becomes -5 for a camber but 0
// for a height or size.
int ClampWheelField(int field, int value) {
    switch (field) {
        case kWheelsId:
            return std::max(value, 0);
        case kFrontRoll:
        case kRearRoll:
            return std::clamp(value, -kMaxRollStep, kMaxRollStep);
        default:
            return std::clamp(value, 0, kMaxStep);
    }
}

// There is no bounds check, so the field must be 0 to 6, and the names must stay in the order of
// WheelField.
const char* WheelFieldName(int field) {
    static constexpr const char* kNames[kWheelFields] = {
        "wheelsID",      "frontWheelH",    "rearWheelH",   "frontWheelRoll",
        "rearWheelRoll", "frontWheelSize", "rearWheelSize"};
    return kNames[field];
}

}  // namespace

bool ParseInt(std::string_view text, int& out) {
    if (!text.empty() && text.front() == '+') {
        // std::from_chars takes a minus but no plus, so the plus is removed here. A second sign is
        // refused, or "+-5" would read as -5.
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // from_chars stops at the first character that is no digit, so the end test is what rejects
    // "12x"; ec catches overflow. The output is written only on success.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

int ScaleComponent(float component) {
    // volatile keeps the product in single precision whatever the compiler's float mode.
    volatile float scaled = component * static_cast<float>(kColorDigits);
    const float s = scaled;
    if (!std::isfinite(s)) return 0;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    // Converting a float outside the int range is undefined in C++, so both limits are tested
    // before the cast.
    if (s >= kLimit) return std::numeric_limits<int>::max();
    if (s <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(s);
}

Parsed Parse(std::string_view text) {
    Parsed result;
    // Only the first two groups are read. A decimal point inside a wheel field also splits:
    // "0|1.5|0" leaves the wheel group "0|1", and the read stops with rearWheelH missing.
    const std::vector<std::string_view> groups = Split(text, kGroupSeparator);

    const std::vector<std::string_view> wheelFields = Split(groups[0], kEntrySeparator);
    for (int i = 0; i < kWheelFields; ++i) {
        int value = 0;
        if (i >= static_cast<int>(wheelFields.size()) || !ParseInt(wheelFields[i], value)) {
            result.fault =
                std::string("wheel field ") + WheelFieldName(i) +
                (i >= static_cast<int>(wheelFields.size()) ? " is missing" : " is not a number");
            return result;
        }
        result.wheels[i] = ClampWheelField(i, value);
        // Counted only after the field is stored: "3|4|x" gives 3 and 4, a count of 2 and a fault
        // on rearWheelH.
        result.wheelFieldsRead = i + 1;
    }

    if (groups.size() < 2) {
        result.fault = "no colour group (\".\" missing)";
        return result;
    }
    result.hasColorGroup = true;
    for (std::string_view entry : Split(groups[1], kEntrySeparator)) {
        if (entry.empty()) continue;  // nothing to apply; a car without groups writes none
        const std::vector<std::string_view> fields = Split(entry, kFieldSeparator);
        // Fields after the fifth are ignored.
        if (fields.size() < 5) {
            result.fault = "colour entry \"" + std::string(entry) + "\" has fewer than 5 fields";
            return result;
        }
        // All five numbers are read before anything is added, so an entry with a bad number leaves
        // no half-filled colour behind.
        int values[5];
        for (int i = 0; i < 5; ++i) {
            if (!ParseInt(fields[i], values[i])) {
                result.fault = "colour entry \"" + std::string(entry) + "\" has a bad number";
                return result;
            }
        }
        const float digits = static_cast<float>(kColorDigits);
        result.colors.push_back({values[0], engine::Color(static_cast<float>(values[1]) / digits,
                                                          static_cast<float>(values[2]) / digits,
                                                          static_cast<float>(values[3]) / digits,
                                                          static_cast<float>(values[4]) / digits)});
    }
    result.complete = true;
    return result;
}

// Type 0 with the colour (1, 0.5, 0, 1) gives "0/100/50/0/100".
std::string EntryText(int type, const engine::Color& color) {
    std::string s = std::to_string(type);
    for (int i = 0; i < 4; ++i) {
        s += kFieldSeparator;
        s += std::to_string(ScaleComponent(color[i]));
    }
    return s;
}

std::string Format(const std::array<int, kWheelFields>& wheels,
                   const std::vector<std::string>& entries) {
    std::string s;
    for (int i = 0; i < kWheelFields; ++i) {
        if (i > 0) s += kEntrySeparator;
        s += std::to_string(wheels[i]);
    }
    // Written even when there are no entries. The text then ends in ".", which the trimming below
    // leaves alone, and Parse accepts it as a complete text with no colours.
    s += kGroupSeparator;
    for (const std::string& e : entries) {
        s += e;
        s += kEntrySeparator;
    }
    // Every "|" at either end goes: the last entry has none after it.
    const size_t first = s.find_first_not_of(kEntrySeparator);
    const size_t last = s.find_last_not_of(kEntrySeparator);
    if (first == std::string::npos) return {};
    return s.substr(first, last - first + 1);
}

}  // namespace TuningString

#pragma once
// The tuning string: the one stored form of a car's tuning, plain text without spaces.
//
//   wheelsID|frontH|rearH|frontRoll|rearRoll|frontSize|rearSize.type/r/g/b/a|type/r/g/b/a...
//
// Colour components are written as the integer part of component x 100 in single precision
// and read back as value / 100, so a stored 53 comes back as 52 (and 59 as 58).
//
// Reading never throws. The first field that is missing, empty or not a 32-bit decimal
// integer stops the read: what was read before it is kept, nothing after it is. Steps are
// clamped to the ranges of the tuning screen's sliders; a negative wheel set id reads as 0
// (the upper bound depends on the car's wheel sets and is applied by CarTuning).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace TuningString {

inline constexpr int kColorDigits = 100;
inline constexpr int kWheelFields = 7;
inline constexpr int kMaxStep = 10;     // heights and sizes: 0..10
inline constexpr int kMaxRollStep = 5;  // cambers: -5..5
inline constexpr char kGroupSeparator = '.';
inline constexpr char kEntrySeparator = '|';
inline constexpr char kFieldSeparator = '/';

// Positions of the wheel fields, in the order they are written.
enum WheelField { kWheelsId, kFrontH, kRearH, kFrontRoll, kRearRoll, kFrontSize, kRearSize };

struct ColorEntry {
    int type = 0;  // a TuningType number; numbers the car has no group for are skipped
    engine::Color color;
};

struct Parsed {
    // Fields 0..wheelFieldsRead-1 of `wheels` were read (clamped); the rest are 0.
    std::array<int, kWheelFields> wheels{};
    int wheelFieldsRead = 0;
    bool hasColorGroup = false;      // the text had a "." after the wheel group
    std::vector<ColorEntry> colors;  // entries read before the first fault, in text order
    bool complete = false;           // no field was missing or unparsable
    std::string fault;               // what stopped the read, for the log
};

// Strict 32-bit decimal integer: an optional sign and digits, nothing else. False on an
// empty, malformed or overflowing text.
bool ParseInt(std::string_view text, int& out);

// Component x 100 truncated toward zero, in single precision; non-finite reads as 0 and
// values beyond the int range are clamped.
int ScaleComponent(float component);

Parsed Parse(std::string_view text);

// One colour entry: type/r/g/b/a.
std::string EntryText(int type, const engine::Color& color);
// The whole string from the seven wheel fields and the entries (in order).
std::string Format(const std::array<int, kWheelFields>& wheels,
                   const std::vector<std::string>& entries);

}  // namespace TuningString

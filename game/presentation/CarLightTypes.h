#pragma once
// The lamp groups of a car and the states of its indicators.
#include "engine/core/EnumNames.h"

namespace Vexa {

enum class CarLightType {
    Main = 0,
    Brake = 1,
    TurnLeft = 2,
    TurnRight = 3,
    Reverse = 4,
    Alarm = 5
};
enum class TurnsStates { Off = 0, Left = 1, Right = 2, Alarm = 3 };

}  // namespace Vexa

ENGINE_ENUM_NAMES(Vexa::CarLightType, "Main", "Brake", "TurnLeft", "TurnRight", "Reverse", "Alarm")
ENGINE_ENUM_NAMES(Vexa::TurnsStates, "Off", "Left", "Right", "Alarm")

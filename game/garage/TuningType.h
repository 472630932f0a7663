#pragma once
// TuningType: the paintable part groups of a car. The numbers are written into the tuning
// string, so they never change.
#include "engine/core/EnumNames.h"

enum class TuningType : int {
    Body = 0,
    Door = 1,
    Hood = 2,
    Trunk = 3,
    Bumper = 4,
    WheelTyre = 5,
    WheelDisk = 6,
    WheelRim = 7,
    WheelBreaks = 8,
};
ENGINE_ENUM_NAMES(TuningType, "Body", "Door", "Hood", "Trunk", "Bumper", "WheelTyre", "WheelDisk",
                  "WheelRim", "WheelBreaks")

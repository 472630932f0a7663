#pragma once
// The phases of a car launcher, for the run report.
#include "engine/core/EnumNames.h"

enum class LauncherState { Idle, Counting, Launching, Returning };
ENGINE_ENUM_NAMES(LauncherState, "idle", "counting", "launching", "returning")

#pragma once
// Names of the surface kinds in content files. Include in every .cpp that reflects a
// GroundType field (after engine/core/Reflect.h), so all of them read names alike.
#include "engine/core/Reflect.h"
#include "game/vehicle/GroundType.h"

ENGINE_ENUM_NAMES(Vexa::GroundType, "Default", "Asphalt", "Ground", "Sand", "Gravel", "Dirt",
                  "Desert", "Snow", "Ice")

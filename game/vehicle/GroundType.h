/*
 * Lists the surface kinds that key the ground records.
 */
#pragma once
#include "engine/core/EnumNames.h"

namespace Vexa {

// Surface kinds under a tyre.
enum class GroundType : int {
    Default = 0,
    Asphalt = 1,
    Ground = 2,
    Sand = 3,
    Gravel = 4,
    Dirt = 5,
    Desert = 6,
    Snow = 7,
    Ice = 8,
};

}  // namespace Vexa

// Names follow the numeric order, 0 "Default" to 8 "Ice"; a new kind needs its name at the
// matching place.
ENGINE_ENUM_NAMES(Vexa::GroundType, "Default", "Asphalt", "Ground", "Sand", "Gravel", "Dirt",
                  "Desert", "Snow", "Ice")

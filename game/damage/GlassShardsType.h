#pragma once
// GlassShardsType: which shard sound a breaking pane asks the car's sound to play.
#include "engine/core/EnumNames.h"

namespace Vexa {

enum class GlassShardsType { None = 0, Easy = 1, Medium = 2, Hard = 3 };

}  // namespace Vexa

ENGINE_ENUM_NAMES(Vexa::GlassShardsType, "None", "Easy", "Medium", "Hard")

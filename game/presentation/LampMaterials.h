#pragma once
// Shared looks for lamps: a lamp material as it shows lit (glowing) or dark. Every lamp of one
// kind in the level shows the same material in the same state, so a car's lamps draw together
// with the rest of the car instead of each carrying its own overrides.
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Material;
}

namespace Vexa {

// `base` glowing with `emission` (only its colour counts, not its alpha): null when `base`
// glows so already, else one copy of `base` shared by every caller asking for the same pair,
// kept alive by those who hold it. A copy made before `base` changed is not handed out again.
std::shared_ptr<engine::Material> LampMaterialWithEmission(const engine::Material& base,
                                                           engine::Color emission);

}  // namespace Vexa

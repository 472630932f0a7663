#pragma once
#include "engine/core/Layers.h"

namespace Vexa {

struct MaskExtentions {
    // Whether bit `layer` of `mask` is set; layers outside 0..31 are never in a mask.
    static bool LayerInMask(engine::LayerMask mask, int layer) { return mask.Contains(layer); }
};

}  // namespace Vexa

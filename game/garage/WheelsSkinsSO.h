#pragma once
// WheelsSkinsSO: the wheel model sets a wheel can wear. The index into Wheels is the wheel
// set id stored in the tuning string.
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
template <class S>
class RecordBuilder;
}  // namespace engine

struct WheeelSetup {
    engine::Ref<engine::Template> Template;
    // Uniform scale of the spawned model; 0 keeps the template's own scale.
    float BaseScale = 1.0f;

    static void Reflect(engine::RecordBuilder<WheeelSetup>& r);
};

class WheelsSkinsSO : public engine::Asset {
    ENGINE_TYPE(WheelsSkinsSO, engine::Asset)
    std::vector<WheeelSetup> Wheels;
};

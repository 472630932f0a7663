#pragma once
// GearboxConfig: gear ratios and shift times.
#include <vector>

namespace engine {
template <class S>
class RecordBuilder;
}

namespace Vexa {

struct GearboxConfig {
    float ChangeUpGearTime = 0.3f;
    float ChangeDownGearTime = 0.2f;
    bool AutomaticGearBox = true;
    std::vector<float> GearsRatio;  // forward gears, first gear first
    float MainRatio = 1.0f;         // final drive
    bool HasRGear = true;
    float ReversGearRatio = 1.0f;  // positive

    static void Reflect(engine::RecordBuilder<GearboxConfig>& r);
};

}  // namespace Vexa

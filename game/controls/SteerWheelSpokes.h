#pragma once
// SteerWheelSpokes: shows the on-screen wheel's turn. Interface images do not rotate, so the
// spokes are rows of round marks that this places around the wheel's centre at the wheel's
// angle each frame; the rim and hub images stay as they are.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Vexa::UI {

class SteerWheelUI;

class SteerWheelSpokes : public engine::Behaviour {
    ENGINE_TYPE(SteerWheelSpokes, engine::Behaviour)

    engine::Ref<SteerWheelUI> Wheel;
    // One entry per mark: the mark, its angle on the unturned wheel (degrees, counter-clockwise
    // from the right) and its distance from the centre (canvas units).
    std::vector<engine::Ref<engine::RectTransform>> Marks;
    std::vector<float> Angles;
    std::vector<float> Radii;

    void LateUpdate() override;
};

}  // namespace Vexa::UI

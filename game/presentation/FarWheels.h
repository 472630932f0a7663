#pragma once
// FarWheels: far from the camera a car's wheels stop turning. Each turning wheel is hidden and
// a still copy of it (its materials and pose at that moment, and its mesh or the coarser one
// its FarWheelMesh names) hung from the car itself shows instead, which the renderer draws together
// with the car's body; nearer again, the turning wheels come back and the copies go. A wheel is a
// few pixels across out there, so its spin and suspension travel do not show, while its own draws
// would cost as much as a car's.
//
// Only while something draws the frames: headless runs keep their turning wheels.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace Vexa {

class FarWheels : public engine::Behaviour {
    ENGINE_TYPE(FarWheels, engine::Behaviour)

    float FarDistance = 30.0f;   // metres from the nearest camera to the car
    float NearDistance = 25.0f;  // the turning wheels come back within this

    bool IsFar() const { return far_; }
    // The still copies now shown (empty while near).
    const std::vector<engine::Ref<engine::GameObject>>& StillWheels() const { return still_; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    void GoFar();
    void GoNear();

    std::vector<engine::Ref<engine::MeshRenderer>> hidden_;  // the turning wheels hidden
    std::vector<engine::Ref<engine::GameObject>> still_;
    bool far_ = false;
};

}  // namespace Vexa

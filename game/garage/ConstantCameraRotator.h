#pragma once
// ConstantCameraRotator: turns its object about its own up axis at 50 x _rotationSpeed degrees
// per second of scaled time (the tuning camera circling the parked car).
#include "engine/core/Component.h"

class ConstantCameraRotator : public engine::Behaviour {
    ENGINE_TYPE(ConstantCameraRotator, engine::Behaviour)

    float _rotationSpeed = 1.0f;

    void Update() override;
};

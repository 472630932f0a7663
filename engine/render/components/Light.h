#pragma once
// Light: a directional, point or spot light source. Shines along its transform's forward axis.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/render/data/RenderEnums.h"

namespace engine {

class Light final : public Behaviour {
    ENGINE_TYPE(Light, Behaviour)

    Light();
    ~Light() override;

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot, metres
    float spotAngle = 30.0f;  // full cone angle, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    LayerMask cullingMask = LayerMask::Everything();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

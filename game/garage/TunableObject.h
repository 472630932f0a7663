#pragma once
// TunableObject: marks one paintable mesh of a car and which of its material slots takes the
// paint. On first use it takes its own copy of that material and remembers the colour it had,
// which RevertColor brings back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/garage/TuningType.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class TunableObject : public engine::Behaviour {
    ENGINE_TYPE(TunableObject, engine::Behaviour)

    // --- Designer fields ---
    ::TuningType TuningType = ::TuningType::Body;
    int changeMatIndex = 0;

    // --- State ---
    engine::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Material* material = nullptr;  // owned by meshRenderer (its own copy)
    bool inited = false;

    // Without a renderer or with a slot the renderer lacks, the colour reads as startColor
    // and painting does nothing (logged once).
    engine::Color GetColor();
    void SetNewColor(const engine::Color& color);
    void RevertColor();
    void ApplyDefaultColor();

private:
    void CheckInit();
    engine::Material* LiveMaterial();
};

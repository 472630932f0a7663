#pragma once
// The values a mesh draw takes from its material, with the renderer's property block laid on
// top (a property the block holds wins). No GL here.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec4.h"
#include "engine/render/data/RenderEnums.h"

namespace engine {

class Material;
class MaterialPropertyBlock;

struct SurfaceParams {
    bool lit = true;
    RenderMode mode = RenderMode::Opaque;
    bool doubleSided = false;
    Color color = Color::White();
    Color emission = Color::Black();
    std::string texture;  // content name; empty = none
    Vec4 uvScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    float glossiness = 0.5f;
    float specular = 0.2f;
    float cutoff = 0.5f;
};

SurfaceParams ResolveSurface(const Material& material, const MaterialPropertyBlock* block);

// Whether the material's shader lights the surface ("Unlit..." and "Particles..." do not).
bool IsLitShader(const std::string& shader);

}  // namespace engine

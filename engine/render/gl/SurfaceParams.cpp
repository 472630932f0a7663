/*
 * Gathers a mesh draw's values in three layers: fields read straight from the material, floats
 * that fall back to defaults chosen by shader name, then whatever the property block overrides.
 * The ids for the lookups are resolved once and shared by later calls.
 */
#include "engine/render/gl/SurfaceParams.h"

#include "engine/render/data/Material.h"
#include "engine/render/data/MaterialPropertyBlock.h"
#include "engine/render/data/Shader.h"

namespace engine {
namespace {

struct Ids {
    int color = Shader::PropertyToID(ShaderProperty::kColor);
    int emission = Shader::PropertyToID(ShaderProperty::kEmissionColor);
    int mainTex = Shader::PropertyToID(ShaderProperty::kMainTex);
    int glossiness = Shader::PropertyToID("_Glossiness");
    int specular = Shader::PropertyToID("_Specular");
    int cutoff = Shader::PropertyToID("_Cutoff");
};

// The function-local static is built on the first call, so later draws skip the name lookups.
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

// Matches by prefix and case, so an empty or unknown name counts as lit.
bool IsLitShader(const std::string& shader) {
    return !StartsWith(shader, "Unlit") && !StartsWith(shader, "Particles");
}

SurfaceParams ResolveSurface(const Material& material, const MaterialPropertyBlock* block) {
    const Ids& ids = PropertyIds();
    SurfaceParams p;
    p.lit = IsLitShader(material.shader);
    p.mode = material.renderMode;
    p.doubleSided = material.doubleSided;
    p.color = material.color();
    p.emission = material.emissionColor();
    p.texture = material.mainTexture();
    p.uvScaleOffset = Vec4(material.mainTextureScale.x, material.mainTextureScale.y,
                           material.mainTextureOffset.x, material.mainTextureOffset.y);
    const bool glass = StartsWith(material.shader, "Glass");
    const PropertyTable& own = material.properties();
    // The defaults apply only when the material lacks the property; glass gets a higher gloss and
    // specular.
    if (!own.TryGetFloat(ids.glossiness, p.glossiness)) p.glossiness = glass ? 0.9f : 0.5f;
    if (!own.TryGetFloat(ids.specular, p.specular)) p.specular = glass ? 0.8f : 0.2f;
    if (!own.TryGetFloat(ids.cutoff, p.cutoff)) p.cutoff = 0.5f;

    if (block && !block->isEmpty()) {
        const PropertyTable& over = block->properties();
        // The results are ignored here: a property the block lacks must leave the material's value
        // in place.
        over.TryGetColor(ids.color, p.color);
        over.TryGetColor(ids.emission, p.emission);
        over.TryGetTexture(ids.mainTex, p.texture);
        over.TryGetFloat(ids.glossiness, p.glossiness);
        over.TryGetFloat(ids.specular, p.specular);
        over.TryGetFloat(ids.cutoff, p.cutoff);
    }
    return p;
}

}  // namespace engine

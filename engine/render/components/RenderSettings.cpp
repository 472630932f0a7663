/*
 * Holds the scene-wide fog, ambient and sky values as static state, which BuildView copies into
 * each snapshot. Reset restores the defaults, and Apply then overlays the keys found in a scene's
 * JSON.
 */
#include "engine/render/components/RenderSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"

namespace engine {

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    ambientLight = Color(0.21f, 0.23f, 0.26f, 1.0f);
    skyColor = Color(0.5f, 0.7f, 0.9f, 1.0f);
}

// Doesn't reset anything itself: {"fog": true, "fogDensity": 0.02} changes those two values and
// leaves the rest as they were, so call Reset first for a fresh start. Null is accepted silently,
// while any other non-object is reported and ignored.
void RenderSettings::Apply(const json& settings) {
    if (settings.is_null()) return;
    LoadContext ctx;
    ctx.source = "render settings";
    if (!settings.is_object()) return ctx.Warn("render", "expected an object");
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const std::string& key = it.key();
        // Set before the read so that the context knows which key a problem belongs to.
        ctx.currentField = key;
        if (key == "fog")
            FieldIO<bool>::Read(fog, *it, ctx);
        else if (key == "fogMode")
            FieldIO<FogMode>::Read(fogMode, *it, ctx);
        else if (key == "fogColor")
            FieldIO<Color>::Read(fogColor, *it, ctx);
        else if (key == "fogStartDistance")
            FieldIO<float>::Read(fogStartDistance, *it, ctx);
        else if (key == "fogEndDistance")
            FieldIO<float>::Read(fogEndDistance, *it, ctx);
        else if (key == "fogDensity")
            FieldIO<float>::Read(fogDensity, *it, ctx);
        else if (key == "ambientLight")
            FieldIO<Color>::Read(ambientLight, *it, ctx);
        else if (key == "skyColor")
            FieldIO<Color>::Read(skyColor, *it, ctx);
        else
            ctx.Warn(key, "unknown render setting");
    }
}

}  // namespace engine

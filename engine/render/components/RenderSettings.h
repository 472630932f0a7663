#pragma once
// Scene-wide look: fog, ambient light and the sky colour. Reset and then read from the scene
// file's "render" settings when a scene loads, e.g.
//   "settings": {"render": {"fog": true, "fogMode": "Linear", "fogColor": [0.6, 0.7, 0.8],
//                "fogStartDistance": 50, "fogEndDistance": 600, "ambientLight": "#404650",
//                "skyColor": [0.5, 0.7, 0.9]}}
// Game code may change them at any time (the quality settings move the fog distances).
#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/render/data/RenderEnums.h"

namespace engine {

class RenderSettings {
public:
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.01f;
    static inline Color ambientLight = Color(0.21f, 0.23f, 0.26f, 1.0f);
    static inline Color skyColor = Color(0.5f, 0.7f, 0.9f, 1.0f);  // clear colour for Skybox

    static void Reset();
    // Unknown keys and bad values are logged and skipped.
    static void Apply(const nlohmann::json& settings);
};

}  // namespace engine

#pragma once
// Graphics quality levels. Level 0 is the cheapest. Changing the level applies its values
// (shadows, anti-aliasing, ...) to the live settings below, which game code may also change
// directly afterwards. The default list is Low, Medium, High; SetLevels replaces it.
#include <string>
#include <vector>

#include "engine/render/data/RenderEnums.h"

namespace engine {

struct QualityLevel {
    std::string name;
    LightShadows shadows = LightShadows::Hard;
    float shadowDistance = 50.0f;
    int shadowResolution = 1024;
    int antiAliasing = 0;     // MSAA samples: 0, 2, 4 or 8
    int pixelLightCount = 2;  // per-pixel lights per object
    float lodBias = 1.0f;
    bool softParticles = false;
};

class QualitySettings {
public:
    static std::vector<std::string> names();
    static int levelCount();
    static int GetQualityLevel();
    // Out-of-range levels are clamped. `applyExpensiveChanges` is accepted for the game's
    // calls; the backend picks anti-aliasing changes up on its next frame either way.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);
    static const QualityLevel& current();
    // At least one level; an empty list is refused (logged). The current level is clamped into
    // the new list and applied.
    static void SetLevels(std::vector<QualityLevel> levels);
    static void ResetToDefaults();

    // Live values (set from the level, adjustable).
    static inline LightShadows shadows = LightShadows::Hard;
    static inline float shadowDistance = 50.0f;
    static inline int shadowResolution = 1024;
    static inline int antiAliasing = 0;
    static inline int pixelLightCount = 2;
    static inline float lodBias = 1.0f;
    static inline bool softParticles = false;
    // Fraction of the screen size the 3D view is drawn at (clamped to 0.25 .. 2 when used).
    static inline float renderScale = 1.0f;
};

}  // namespace engine

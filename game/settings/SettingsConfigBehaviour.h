#pragma once
// SettingsConfigBehaviour: what the settings entries do with their values: render scale,
// violence level, gravity, the sound switch, and the labels beside the sliders.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Tamber::Settings {

class SettingsConfigBehaviour : public engine::Behaviour {
    ENGINE_TYPE(SettingsConfigBehaviour, engine::Behaviour)

public:
    engine::Ref<engine::Text> _renderScaleLabel;
    engine::Ref<engine::Text> _violenceLevelLabel;
    engine::Ref<engine::Text> _gravityLabel;

    // Quality 0 when lowered, 1 otherwise.
    void SetLoweredGraphics(bool isLowered);
    // Percent; above 90 counts (and shows) as full scale.
    void ChangeRenderScale(int newVal);
    void ChangeViolenceLevel(int newVal);
    // The slider gives the square root of the downward pull.
    void ChangeGravity(float newGrav);
    void SetSoundsEnable(bool enableSounds);

    // "9,8" for 9.81, "4" for 4: whole units and the tenth, cut not rounded.
    static std::string FloatToString(float input);
    static int ShownRenderScale(int percent) { return percent > 90 ? 100 : percent; }
};

}  // namespace Tamber::Settings

/*
 * Turns the values of the settings entries into engine and game state, then writes the matching
 * label. Each handler stands alone and keeps no state here, and a missing label skips only the
 * text.
 */
#include "game/settings/SettingsConfigBehaviour.h"

#include <cmath>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/QualitySettings.h"
#include "engine/ui/widgets/Text.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/settings/ViolenceLevel.h"
#include "game/world/VFXManager.h"

namespace Tamber::Settings {

void SettingsConfigBehaviour::Reflect(engine::TypeBuilder<SettingsConfigBehaviour>& t) {
    t.Field("_renderScaleLabel", &SettingsConfigBehaviour::_renderScaleLabel)
        .Field("_violenceLevelLabel", &SettingsConfigBehaviour::_violenceLevelLabel)
        .Field("_gravityLabel", &SettingsConfigBehaviour::_gravityLabel)
        .Method("SetLoweredGraphics", &SettingsConfigBehaviour::SetLoweredGraphics)
        .Method("ChangeRenderScale", &SettingsConfigBehaviour::ChangeRenderScale)
        .Method("ChangeViolenceLevel", &SettingsConfigBehaviour::ChangeViolenceLevel)
        .Method("ChangeGravity", &SettingsConfigBehaviour::ChangeGravity)
        .Method("SetSoundsEnable", &SettingsConfigBehaviour::SetSoundsEnable);
}

// Sets the engine's level only; the stored "Quality" value is not touched.
void SettingsConfigBehaviour::SetLoweredGraphics(bool isLowered) {
    engine::QualitySettings::SetQualityLevel(isLowered ? 0 : 1, false);
}

void SettingsConfigBehaviour::ChangeRenderScale(int newVal) {
    // Label and scale use the same adjusted number: 90 gives 90% and 0.9, while 91 gives 100% and
    // 1.0.
    const int shown = ShownRenderScale(newVal);
    // The 3D view is drawn at the scale the label shows.
    engine::QualitySettings::renderScale = static_cast<float>(shown) / 100.0f;
    if (_renderScaleLabel) _renderScaleLabel->text = std::to_string(shown) + "%";
}

void SettingsConfigBehaviour::ChangeViolenceLevel(int newVal) {
    // The level is set whether or not the scene has a VFXManager; an existing one is told
    // directly.
    ViolenceLevel::Set(newVal);
    if (VFXManager* vfx = VFXManager::Instance.Get()) vfx->SetNewViolenceLevel(newVal);
    if (_violenceLevelLabel) _violenceLevelLabel->text = ": " + std::to_string(newVal);
}

// Squaring gives finer steps at the low end and drops the sign: 2 and -2 both pull down with 4. A
// slider at 3.132 gives about 9.81, shown as ": 9,8".
void SettingsConfigBehaviour::ChangeGravity(float newGrav) {
    const float pull = newGrav * newGrav;
    engine::Physics::SetGravity({0.0f, -pull, 0.0f});
    if (_gravityLabel) _gravityLabel->text = ": " + FloatToString(pull);
}

void SettingsConfigBehaviour::SetSoundsEnable(bool enableSounds) {
    if (enableSounds)
        GlobalVolumeManager::UnMuteSoundPlayer();
    else
        GlobalVolumeManager::MuteSoundPlayer();
}

std::string SettingsConfigBehaviour::FloatToString(float input) {
    const int whole = static_cast<int>(input);
    // The tenth is the last whole digit of ten times the input: 9.81 gives 98.1, then 8.1, then 8.
    // For 4.04 it is 0, so just "4" is shown. The comma is fixed and does not follow the locale.
    const int tenth = static_cast<int>(std::fmod(input * 10.0f, 10.0f));
    if (tenth != 0) return std::to_string(whole) + "," + std::to_string(std::abs(tenth));
    return std::to_string(whole);
}

}  // namespace Tamber::Settings

ENGINE_REGISTER(Tamber::Settings::SettingsConfigBehaviour)

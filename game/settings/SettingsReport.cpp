/*
 * Fills the run report's settings section. Register hands RunReport one callback, which reads the
 * menu, camera, audio, quality, physics and game statics at the time it runs, so no setting is
 * cached here. Menu builds the nested menu object for it. A missing menu or camera yields null or
 * false instead of a missing key, so the section's top-level keys stay the same.
 */
#include "game/settings/SettingsReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/QualitySettings.h"
#include "engine/render/components/RenderSettings.h"
#include "game/presentation/CameraController.h"
#include "game/services/CursorLocker.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/settings/SettingToggle.h"
#include "game/settings/SettingsMenu.h"
#include "game/settings/ViolenceLevel.h"

namespace SettingsReport {

namespace {
// Snaps v to the nearest multiple of step, which hides float noise: 0.1f widens to about
// 0.1000000015 and comes out as 0.1 at step 1e-3. The step must not be 0, as v is divided by it.
double Round(double v, double step) {
    return std::round(v / step) * step;
}

nlohmann::json Menu() {
    using Tamber::Menus::SettingsMenu;
    const SettingsMenu* menu = SettingsMenu::Instance.Get();
    // JSON null tells a reader that there is no menu at all, as opposed to one that exists but is
    // closed.
    if (!menu) return nullptr;
    nlohmann::json m;
    m["open"] = menu->IsOpen();
    m["times_opened"] = menu->TimesOpened();
    m["time_scale"] = Round(engine::Time::timeScale(), 1e-4);
    // The buttons the open menu shows (a closed menu shows none).
    nlohmann::json buttons = nlohmann::json::array();
    if (menu->IsOpen())
        for (const auto* b : {&menu->_backToMainMenu, &menu->_restartLevel, &menu->_rpairCar,
                              &menu->_selectCar, &menu->_tuning})
            if (const engine::GameObject* go = b->Get(); go && go->activeSelf())
                buttons.push_back(go->name);
    m["buttons"] = std::move(buttons);
    return m;
}
}  // namespace

void Register() {
    static bool registered = false;
    // Later calls return here, so the section is added once.
    if (registered) return;
    registered = true;
    engine::RunReport::AddSection("settings", [](nlohmann::json& out) {
        const engine::Camera* cam = engine::Camera::main();
        out["menu"] = Menu();
        // Rounded, not cut: a scale of 0.29 held as a float slightly below that still reports 29.
        out["render_scale_percent"] = std::lround(engine::QualitySettings::renderScale * 100.0f);
        out["violence_level"] = ViolenceLevel::Get();
        out["gravity_m_s2"] = Round(engine::Physics::gravity().y, 1e-3);
        out["sounds_on"] = !GlobalVolumeManager::PlayerMuted;
        out["volume"] = Round(engine::AudioListener::volume(), 1e-3);
        out["quality_level"] = engine::QualitySettings::GetQualityLevel();
        // A number and nullptr share no type for ?:, so both branches are built as json.
        out["far_clip_m"] =
            cam ? nlohmann::json(Round(cam->farClipPlane, 0.01)) : nlohmann::json(nullptr);
        out["fog_start_m"] = Round(engine::RenderSettings::fogStartDistance, 0.01);
        out["fog_end_m"] = Round(engine::RenderSettings::fogEndDistance, 0.01);
        out["post_processing"] = cam && cam->postProcessing;
        out["sensitivity"] = Vexa::CameraController::Sensetivity;
        out["target_fps"] = engine::Application::targetFrameRate();
        out["cursor_lock"] = !CursorLocker::UnlockCursorDuringGameplay;
        nlohmann::json toggles = nlohmann::json::array();
        for (const SettingToggle* t : engine::FindObjectsOfType<SettingToggle>(true))
            toggles.push_back({{"save_key", t->saveKey}, {"value", t->value}});
        out["toggles"] = std::move(toggles);
    });
}

}  // namespace SettingsReport
